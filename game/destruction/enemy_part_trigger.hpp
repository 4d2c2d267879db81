#pragma once
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace Engine {
class Collider;
struct Collision;
}  // namespace Engine
class DestructibleEnemy;

/// Added at run time to every part of an enemy: reports the part's collisions and trigger
/// contacts (begin and every step while they last) to the enemy's `SignalCollision`.
class EnemyPartTrigger : public Engine::Behaviour {
 public:
  /// The owning enemy; set when the trigger is added.
  Engine::Ref<DestructibleEnemy> Parent;

  /// Sets `Parent`.
  void Init(DestructibleEnemy& parent);

  static void RegisterType();

 protected:
  /// With the collision's first contact point.
  void OnCollisionEnter(const Engine::Collision& collision) override;
  void OnCollisionStay(const Engine::Collision& collision) override;
  /// With the point of `other` closest to this object's position.
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerStay(Engine::Collider& other) override;
};
