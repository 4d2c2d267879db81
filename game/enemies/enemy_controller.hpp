#pragma once
#include "engine/core/bound_event.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "game/destruction/killable_enemy.hpp"

namespace Engine {
class Animator;
class Template;
}  // namespace Engine
class DestructibleEnemy;
class DestructibleWall;

/// Ties an enemy together on its root: initialises its body at first activation, plays random
/// idle variations, and reports the kill onward (progress, `OnKilled`, reward and count
/// through the level frame, the guarded wall). Carries the boss and second-hand-kill flags.
class EnemyController : public KillableEnemy {
 public:
  /// Animator parameter ids: "IdleVariation" (int) and "ExtraIdle" (trigger).
  static const int IdleVariation;
  static const int ExtraIdle;

  /// Raised at the kill (editor-bound).
  Engine::BoundEvent<> OnKilled;

  /// `Destroyed` of the enemy's body.
  bool IsDead() const;
  /// The enemy is a boss (the player switches to the boss camera when it targets one).
  bool IsBoss() const { return isBoss; }
  /// A flying destroyed body may kill this enemy.
  bool CanBeSecondHandKilled() const override { return canBeSecondHandKilled; }
  /// The first animator on the enemy's object or its descendants. Used by shooting and the
  /// enemy body.
  Engine::Animator* Animator() const override;

  /// Progress step, `OnKilled`, `OnEnemyDie` of the level frame with the root's position and
  /// the reward, then the guarded wall's hit collider on. Called once by
  /// `DestructibleEnemy::DestroySelf`, before the destruction flags are set.
  void OnKill() override;

  static void RegisterType();

 protected:
  /// Looks up the animator and the `DestructibleEnemy` on the same object.
  void Awake() override;
  /// `Init` of the body, the guarded wall's hit collider off, the idle routine.
  void Start() override;

 private:
  /// For ever: "IdleVariation" in 0..`idleVariationsAnimations`, with a rifle "ExtraIdle" on
  /// one pass in five, then 4 to 7 whole seconds.
  Engine::Routine UpdateIdles();

  bool isBoss = false;
  bool canBeSecondHandKilled = false;
  /// Pick-up dropped at the kill, or none.
  const Engine::Template* rewardCollectable = nullptr;
  /// Wall whose hit collider stays off until this enemy is killed, or none.
  Engine::Ref<DestructibleWall> wallToEnable;
  /// Highest value of "IdleVariation".
  int idleVariationsAnimations = 3;
  bool hasRifle = false;
  Engine::Ref<DestructibleEnemy> destructibleEnemy;
  Engine::Ref<Engine::Animator> animator;
};
