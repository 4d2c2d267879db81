// Placeholder bodies so the game links; the player owner replaces them with the behaviour.
#include "game/player/foot_hit_handler.hpp"

#include "engine/physics/collider.hpp"

void FootHitHandler::SetActive(bool /*showCollider*/, bool /*showTrail*/) {}

void FootHitHandler::Awake() {}

void FootHitHandler::RegisterType() {}
