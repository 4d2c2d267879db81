#pragma once
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace Engine {
class Collider;
class GameObject;
}  // namespace Engine

/// An enemy projectile from the object pool: flies straight at constant speed through
/// everything but the player's trigger volume (layer 13), where it explodes, gives a heavy
/// haptic pulse and costs the player a hit point. Back in the pool 2 s after a hit or 10 s
/// after the launch.
class BulletController : public Engine::Behaviour {
 public:
  /// Moves the projectile to `from` and starts its flight along `direction` (normalised).
  /// Called by `EnemyCombat`.
  void Launch(Engine::Vec3 from, Engine::Vec3 direction);
  /// Returns the projectile to the object pool (a second despawn does nothing).
  void Die();

  /// True while flying.
  bool Moving() const { return moving; }
  /// Unit flight direction.
  Engine::Vec3 Direction() const { return direction; }

  static void RegisterType();

 protected:
  /// Moves by direction × speed × step while flying; `Die` when older than 10 s.
  void FixedUpdate() override;
  /// The hit, for a collider on layer 13 only.
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  /// Units per second.
  float speed = 20;
  /// Impact effect, inactive in flight.
  Engine::Ref<Engine::GameObject> explosionHolder;
  Engine::Vec3 direction{0};
  bool moving = false;
  /// Game time of the launch, seconds.
  float startAt = 0;
};
