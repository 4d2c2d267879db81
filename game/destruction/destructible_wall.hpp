#pragma once
#include "engine/core/bound_event.hpp"
#include "engine/core/object.hpp"
#include "game/destruction/destructible_entity.hpp"

namespace Engine {
class Collider;
struct Collision;
}  // namespace Engine

/// A wall of rigid parts that breaks when a body on a `PlayerTriggerLayer` layer collides with
/// it (or, when allowed, a flying enemy): parts fly along the player's facing, weaker with
/// distance from the contact, the camera shakes, and `OnDestroyEvent` follows 0.5 s later.
class DestructibleWall : public DestructibleEntity {
 public:
  /// Raised 0.5 s after the break (editor-bound).
  Engine::BoundEvent<> OnDestroyEvent;

  /// The base, then every part kinematic (no part triggers). Runs on creation.
  void Init() override;
  /// Enables or disables `hitCollider`. Bindable.
  void SetWallCollider(bool state);
  /// Raises `OnDestroyEvent` if it has calls; scheduled by the break.
  void TriggerEndAction();
  /// The wall's hit collider (editor), switched by a guarding `EnemyController`; nullptr
  /// when unset.
  Engine::Collider* HitCollider() const;

  static void RegisterType();

 protected:
  /// `Init`.
  void Awake() override;
  /// The break (player or bounce), once.
  void OnCollisionEnter(const Engine::Collision& collision) override;

 private:
  Engine::Ref<Engine::Collider> hitCollider;
  /// A flying enemy body can break the wall.
  bool canBeBounceDestroyed = false;
};
