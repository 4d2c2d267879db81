// Placeholder bodies so the game links; the player owner replaces them with the behaviour.
#include "game/player/player_powerup_tornado.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider.hpp"
#include "game/player/player_controller.hpp"

const int PlayerPowerupTornado::PowerUpTornado = Engine::Animator::StringToHash("PowerUpTornado");

void PlayerPowerupTornado::Awake() {}
void PlayerPowerupTornado::Activate() {}
void PlayerPowerupTornado::Deactivate() {}

void PlayerPowerupTornado::RegisterType() {}
