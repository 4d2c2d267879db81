// Placeholder bodies so the game links; the player owner replaces them with the behaviour.
#include "game/player/player_controller.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/player/player_combat.hpp"
#include "game/player/player_health.hpp"
#include "game/player/player_move.hpp"

Engine::Rigidbody* PlayerController::Rb() const {
  return rb.Get();
}
Engine::Animator* PlayerController::Animator() const {
  return animator.Get();
}
::PlayerMove* PlayerController::PlayerMove() const {
  return playerMove.Get();
}
bool PlayerController::IsSprinting() const {
  return false;
}
Engine::Vec3 PlayerController::FacingDirection() const {
  return Engine::Vec3(0);
}

void PlayerController::ReInit() {}
void PlayerController::OnAxisValue(Engine::Vec2 /*axisValue*/) {}
void PlayerController::StopMoving() {}
void PlayerController::OnTargetHandled(bool /*found*/, Engine::Transform* /*target*/,
                                       Engine::Vec3 /*point*/) {}
void PlayerController::OnHitAtPosition(Engine::Vec3 /*position*/) {}

void PlayerController::Awake() {}

void PlayerController::RegisterType() {}
