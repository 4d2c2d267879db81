#pragma once
#include <vector>

#include "engine/core/object.hpp"
#include "game/destruction/destructible_entity.hpp"

class DestructibleEnemy;

/// Furniture of rigid parts that stand still until struck; then the parts fly along the
/// player's facing, linked enemies are struck too, and `OnDestroySelf` is raised.
class DestructibleFurniture : public DestructibleEntity {
 public:
  /// The base, then each part kinematic with a `FurniturePartTrigger`. Runs on creation.
  void Init() override;
  /// The base hit effect, then `DestroySelf(true, ...)` along the player's facing.
  void ExecuteInitialHit(Engine::Vec3 point) override;

  static void RegisterType();

 protected:
  /// `Init`.
  void Awake() override;
  /// Nothing: furniture ignores flying bodies.
  void ExecuteSecondaryHit(Engine::Vec3 point, float multiplier) override;
  /// Once: each part dynamic, `onRigidBody`, removal flags; flags; `OnDestroySelf`; the
  /// linked enemies' `ExecuteInitialHit` at their own positions.
  void DestroySelf(bool fromPlayer, RigidbodyAction onRigidBody) override;

 private:
  /// Enemies struck when this furniture is destroyed (editor).
  std::vector<Engine::Ref<DestructibleEnemy>> linkedEnemies;
};
