#pragma once
#include "engine/core/object.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/destruction/destructible_entity.hpp"

namespace Engine {
class GameObject;
class Renderer;
}  // namespace Engine
class KillableEnemy;

/// An enemy's body: animated bones with kinematic bodies while alive; at the kill a free
/// ragdoll that takes the hit's impulses, flashes, moves to the debris layer and reports the
/// kill to its controller. A kick kills every enemy with a part near the contact point.
class DestructibleEnemy : public DestructibleEntity {
 public:
  /// The base, then an `EnemyPartTrigger` on each part and the ragdoll off. Called once by
  /// `EnemyController` at first activation.
  void Init() override;
  /// The base hit effect, then kills every enemy with a part collider within
  /// `InitialSphereRadius` of `point` (not on the player's layers), pushed with this enemy's
  /// reactions away from the player.
  void ExecuteInitialHit(Engine::Vec3 point) override;
  /// Ragdoll on (parts dynamic, animator off) or off (kinematic, animator on); unless
  /// `force`, nothing when already so.
  void SetRagdoll(bool isActive, bool force);
  /// Puts `go` and all its descendants, inactive ones included, on `layerNumber`.
  static void SetLayerRecursively(Engine::GameObject& go, int layerNumber);

  /// The ragdoll is on.
  bool IsRagdollActive() const { return isRagdollActive; }
  /// The endless flash started at the kill; it dies with the enemy.
  const Engine::TweenHandle& FlashTween() const { return flashTween; }

  static void RegisterType();

 protected:
  /// Looks up `enemyController` and the first skinned mesh renderer in the tree.
  void Awake() override;
  /// Killed second-hand when the controller allows it: medium haptic, push from the root
  /// towards `point`.
  void ExecuteSecondaryHit(Engine::Vec3 point, float multiplier) override;
  /// Once: flash, ragdoll, `onRigidBody` on each part, layer 11, `OnKill`, flags, removal
  /// flags on the whole enemy, impact sound when not from the player.
  void DestroySelf(bool fromPlayer, RigidbodyAction onRigidBody) override;

 private:
  bool isRagdollActive = false;
  Engine::Ref<KillableEnemy> enemyController;
  /// Its own material's "Hit" flashes at the kill.
  Engine::Ref<Engine::Renderer> meshRenderer;
  Engine::TweenHandle flashTween;
  /// Set while `DestroySelf` runs: the kill report may reach this enemy again before the
  /// destruction flags are set.
  bool dying = false;
};
