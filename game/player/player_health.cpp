// Placeholder bodies so the game links; the player owner replaces them with the behaviour.
#include "game/player/player_health.hpp"

#include "engine/animation/animator.hpp"
#include "engine/render/renderer.hpp"

void PlayerHealth::ReInit(int /*initialHealth*/) {}
void PlayerHealth::OnHit() {}
void PlayerHealth::Die() {}

void PlayerHealth::Awake() {}

void PlayerHealth::RegisterType() {}
