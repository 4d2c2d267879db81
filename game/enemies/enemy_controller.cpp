/*
 * Joins an enemy's body, animator, reward and guarded wall into one life cycle. `Awake` finds the
 * parts, `Start` prepares the body, closes the wall to hits and begins the idle loop, and `OnKill`
 * reports the death and opens the wall again. The controller stores no death flag of its own; it
 * asks the body each time.
 */
#include "game/enemies/enemy_controller.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/registration.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/destruction/destructible_enemy.hpp"
#include "game/destruction/destructible_wall.hpp"
#include "game/level/level_port.hpp"

const int EnemyController::IdleVariation = Engine::Animator::StringToHash("IdleVariation");
const int EnemyController::ExtraIdle = Engine::Animator::StringToHash("ExtraIdle");

bool EnemyController::IsDead() const {
  DestructibleEnemy* body = destructibleEnemy.Get();
  // An enemy without a body counts as alive.
  return body && body->Destroyed();
}

Engine::Animator* EnemyController::Animator() const {
  return animator.Get();
}

// Must run once per enemy, since each call adds progress and reports another death to the level.
void EnemyController::OnKill() {
  LevelPort& port = LevelPort::Of(GetWorld());
  port.AddProgress();
  if (OnKilled.HasCalls()) OnKilled.Invoke();
  port.OnEnemyDie(GetTransform().Position(), rewardCollectable);
  if (DestructibleWall* wall = wallToEnable.Get())
    if (Engine::Collider* collider = wall->HitCollider()) collider->SetEnabled(true);
}

void EnemyController::Awake() {
  animator = GetComponentInChildren<Engine::Animator>();
  destructibleEnemy = GetComponent<DestructibleEnemy>();
}

void EnemyController::Start() {
  if (DestructibleEnemy* body = destructibleEnemy.Get()) body->Init();
  // The counterpart of the last step in `OnKill`; an enemy with no wall, or a wall with no
  // collider, skips both.
  if (DestructibleWall* wall = wallToEnable.Get())
    if (Engine::Collider* collider = wall->HitCollider()) collider->SetEnabled(false);
  StartRoutine(UpdateIdles());
}

Engine::Routine EnemyController::UpdateIdles() {
  Engine::Random& random = GetWorld().Random();
  for (;;) {
    // The upper bound is exclusive, hence the + 1: the default of 3 draws from 0 to 3.
    int variation = random.Range(0, idleVariationsAnimations + 1);
    if (Engine::Animator* a = animator.Get()) a->SetInteger(IdleVariation, variation);
    // `Value()` is drawn only for an enemy with a rifle, so the flag also changes how many numbers
    // are taken from the world's shared generator.
    if (hasRifle && random.Value() > 0.8f)
      if (Engine::Animator* a = animator.Get()) a->SetTrigger(ExtraIdle);
    // The integer draw gives 4, 5, 6 or 7. The loop has no exit of its own, and `animator` is
    // resolved anew after each wait.
    co_await Engine::WaitSeconds(static_cast<float>(random.Range(4, 8)));
  }
}

void EnemyController::RegisterType() {
  Engine::Register<EnemyController>::Component()
      .Base<KillableEnemy>()
      .TK_FIELD(&EnemyController::OnKilled)
      .TK_FIELD(&EnemyController::isBoss)
      .TK_FIELD(&EnemyController::canBeSecondHandKilled)
      .TK_FIELD(&EnemyController::rewardCollectable)
      .TK_FIELD(&EnemyController::wallToEnable)
      .TK_FIELD(&EnemyController::idleVariationsAnimations)
      .TK_FIELD(&EnemyController::hasRifle);
}
