#pragma once
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/tween_handle.hpp"

namespace Engine {
class Template;
class Transform;
}  // namespace Engine
class EnemyController;

/// Shooting: from 1 s after first activation, every `shootRate` seconds, turns towards the
/// player over 0.3 s and fires a projectile at the aim taken when the attempt began, while
/// the player is within `detectionRadius` of the muzzle and the level is active. Stops for
/// good at the first attempt after the enemy died.
class EnemyCombat : public Engine::Behaviour {
 public:
  /// Animator parameter ids: "Shoot" (trigger) and "ShootVariation" (int).
  static const int Shoot;
  static const int ShootVariation;

  /// The running turn-and-fire sequence, if any.
  const Engine::SequenceHandle& Seq() const { return seq; }

  static void RegisterType();

 protected:
  /// Looks up `enemyController` on the same object.
  void Awake() override;
  /// Schedules the repeating `TryShoot`: first after 1 s, then every `shootRate` s.
  void Start() override;

  /// Fires "Shoot", draws "ShootVariation", spawns one projectile at the muzzle from the pool
  /// and launches it along `direction` (muzzle to aim point, not normalised). Called by the
  /// turn-and-fire sequence.
  virtual void LaunchProjectile(Engine::Vec3 direction);

  /// Projectile spawned from the object pool (a `BulletController` template).
  const Engine::Template* projectileTemplate = nullptr;
  /// The muzzle: where projectiles start and from where the aim is measured.
  Engine::Ref<Engine::Transform> shootPivot;

 private:
  /// One shooting attempt (the repeating schedule's call).
  void TryShoot();

  /// Seconds between attempts; must be positive.
  float shootRate = 0;
  float detectionRadius = 0;
  int shootAnimationsVariations = 2;
  Engine::Ref<EnemyController> enemyController;
  Engine::SequenceHandle seq;
};
