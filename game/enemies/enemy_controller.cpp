// Placeholder bodies so the game links; the enemies owner replaces them with the behaviour.
#include "game/enemies/enemy_controller.hpp"

#include "engine/animation/animator.hpp"
#include "game/destruction/destructible_enemy.hpp"
#include "game/destruction/destructible_wall.hpp"

const int EnemyController::IdleVariation = Engine::Animator::StringToHash("IdleVariation");
const int EnemyController::ExtraIdle = Engine::Animator::StringToHash("ExtraIdle");

bool EnemyController::IsDead() const {
  return false;
}
Engine::Animator* EnemyController::Animator() const {
  return animator.Get();
}

void EnemyController::OnKill() {}

void EnemyController::Awake() {}
void EnemyController::Start() {}

Engine::Routine EnemyController::UpdateIdles() {
  co_return;
}

void EnemyController::RegisterType() {}
