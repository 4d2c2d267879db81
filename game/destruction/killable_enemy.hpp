#pragma once
#include "engine/core/component.hpp"

namespace Engine {
class Animator;
}

/// The enemy a `DestructibleEnemy` body belongs to, on the same object: what the body asks of
/// it at a secondary hit, at the kill and
/// when it turns into a ragdoll. The game's is `EnemyController`; the destruction code
/// stands below the enemies and knows the enemy only as this.
class KillableEnemy : public Engine::Behaviour {
 public:
  /// A flying destroyed body may kill this enemy.
  virtual bool CanBeSecondHandKilled() const = 0;
  /// The enemy's animator, switched off while its body is a ragdoll; nullptr when none.
  virtual Engine::Animator* Animator() const = 0;
  /// The kill is reported onward. Called once by `DestructibleEnemy::DestroySelf`, before the
  /// destruction flags are set.
  virtual void OnKill() = 0;
};
