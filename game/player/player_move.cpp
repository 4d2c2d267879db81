// Placeholder bodies so the game links; the player owner replaces them with the behaviour.
#include "game/player/player_move.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/player/player_combat.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_power_up_speedup.hpp"

const int PlayerMove::Running = Engine::Animator::StringToHash("Running");

Engine::Vec3 PlayerMove::FacingDirection() const {
  return Engine::Vec3(0);
}
bool PlayerMove::IsSprinting() const {
  return false;
}
bool PlayerMove::IsSpeedPowerUpActive() const {
  return false;
}

void PlayerMove::OnAxisMove(Engine::Vec2 /*axis*/) {}
void PlayerMove::OnTargetFound(Engine::Vec3 /*point*/) {}
void PlayerMove::ReInit() {}
void PlayerMove::StopMoving() {}

void PlayerMove::Awake() {}
void PlayerMove::Start() {}
void PlayerMove::FixedUpdate() {}

Engine::Rigidbody* PlayerMove::Rb() const {
  return nullptr;
}

void PlayerMove::RegisterType() {}
