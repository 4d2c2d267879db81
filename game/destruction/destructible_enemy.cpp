/*
 * Turns an animated enemy into a ragdoll at the moment of its death. Init puts a trigger on each
 * part that points back here, and that link is how a kick finds its victims: ExecuteInitialHit
 * searches a sphere around the contact and calls DestroySelf on the enemy behind each part found.
 * A kick, a secondary hit and the base's external hit all end in DestroySelf, differing in the
 * action run on the parts and the fromPlayer flag. Init must have filled RbComponents by then, or
 * no part is released or pushed.
 */
#include "game/destruction/destructible_enemy.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/cone_twist_joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/haptics.hpp"
#include "engine/render/material_tweens.hpp"
#include "engine/render/skinned_mesh_renderer.hpp"
#include "game/destruction/enemy_part_trigger.hpp"
#include "game/destruction/killable_enemy.hpp"
#include "game/level/layers.hpp"
#include "game/level/level_port.hpp"

namespace {
// One way of the flash; with the yoyo loop a full cycle takes 0.4 s.
constexpr float kFlashSeconds = 0.2f;
}  // namespace

void DestructibleEnemy::Init() {
  DestructibleEntity::Init();
  for (const Engine::Ref<Engine::Rigidbody>& rb : RbComponents) {
    if (!rb) continue;
    rb->GetGameObject().AddComponent<EnemyPartTrigger>().Parent = this;
  }
  // Forced, because isRagdollActive already starts as false and an unforced call would return with
  // the bodies and animator untouched.
  SetRagdoll(false, true);
}

// The enemy struck is not killed directly: it dies like the others, when one of its own parts lies
// in the sphere.
void DestructibleEnemy::ExecuteInitialHit(Engine::Vec3 point) {
  DestructibleEntity::ExecuteInitialHit(point);
  LevelPort& port = LevelPort::Of(GetWorld());
  Engine::LayerMask mask = ~(port.Tuning().PlayerLayer | port.Tuning().PlayerTriggerLayer);
  std::vector<Engine::Ref<Engine::Collider>> found =
      GetWorld().Get<Engine::PhysicsWorld>().OverlapSphere(point, port.Tuning().InitialSphereRadius,
                                                           mask);
  // The height is dropped after normalising, so a steep offset pushes less: (3, 4, 0) becomes
  // (0.6, 0.8, 0), then (0.6, 0, 0).
  Engine::Vec3 direction = Engine::Normalize(point - port.PlayerPosition());
  direction.y = 0;
  // Every enemy caught is pushed with the reactions of the one that took the hit.
  Engine::Ref<DestructibleEnemy> hit(this);
  Engine::World* world = &GetWorld();
  RigidbodyAction action = [point, direction, hit, world](Engine::Rigidbody& rb) {
    // OnKill of other enemies runs between uses of this action, so the enemy that was hit is
    // looked up anew for every part.
    DestructibleEnemy* self = hit.Get();
    if (!self) return;
    const LevelTuning& tuning = LevelPort::Of(*world).Tuning();
    if (self->directionalReaction > 0)
      rb.AddForceAtPosition(direction * tuning.DirectionalForce * self->directionalReaction, point,
                            Engine::ForceMode::Impulse);
    if (self->upwardsReaction > 0)
      rb.AddForce(Engine::kUp * tuning.UpwardsForce * self->upwardsReaction,
                  Engine::ForceMode::Impulse);
    if (self->explosionReaction > 0)
      rb.AddExplosionForce(tuning.ExplosionForce * self->explosionReaction, point,
                           tuning.ExplosionRadius);
  };
  for (const Engine::Ref<Engine::Collider>& collider : found) {
    if (!collider) continue;
    EnemyPartTrigger* trigger = collider->GetGameObject().GetComponent<EnemyPartTrigger>();
    if (!trigger) continue;
    // Several parts of one enemy may be found; DestroySelf ignores the calls after the first, so
    // each part is pushed once.
    if (DestructibleEnemy* enemy = trigger->Parent.Get()) enemy->DestroySelf(true, action);
  }
}

void DestructibleEnemy::SetRagdoll(bool isActive, bool force) {
  if (!force && isRagdollActive == isActive) return;
  for (const Engine::Ref<Engine::Rigidbody>& rb : RbComponents)
    if (rb) rb->SetIsKinematic(!isActive);
  // An enabled animator would keep writing its poses over the simulated bones.
  if (enemyController)
    if (Engine::Animator* animator = enemyController->Animator()) animator->SetEnabled(!isActive);
  isRagdollActive = isActive;
}

void DestructibleEnemy::SetLayerRecursively(Engine::GameObject& go, int layerNumber) {
  go.SetLayer(layerNumber);
  for (Engine::Transform* child : go.GetTransform().Children())
    SetLayerRecursively(child->GetGameObject(), layerNumber);
}

void DestructibleEnemy::Awake() {
  enemyController = GetComponent<KillableEnemy>();
  meshRenderer = GetComponentInChildren<Engine::SkinnedMeshRenderer>();
}

void DestructibleEnemy::ExecuteSecondaryHit(Engine::Vec3 point, float multiplier) {
  if (!enemyController || !enemyController->CanBeSecondHandKilled()) return;
  GetWorld().Get<Engine::Haptics>().Impact(Engine::HapticImpact::Medium);
  Engine::Vec3 direction = Engine::Normalize(point - GetTransform().Position());
  direction.y = 0;
  Engine::World* world = &GetWorld();
  DestroySelf(false, [point, direction, multiplier, world](Engine::Rigidbody& rb) {
    const LevelTuning& tuning = LevelPort::Of(*world).Tuning();
    rb.AddForceAtPosition(
        direction * tuning.DirectionalForce * tuning.SecondaryMultiplier * multiplier, point,
        Engine::ForceMode::Impulse);
  });
}

// The base version is not called, so OnDestroySelf is not raised for an enemy. onRigidBody must
// hold a function, since calling an empty one throws.
void DestructibleEnemy::DestroySelf(bool fromPlayer, RigidbodyAction onRigidBody) {
  if (Destroyed() || dying) return;
  dying = true;
  if (Engine::Renderer* renderer = meshRenderer.Get()) {
    // Owned by this component, so the endless loop ends with the enemy.
    flashTween = Engine::TweenMaterialFloat(*renderer, "Hit", 1, kFlashSeconds, this)
                     .SetLoops(Engine::kEndlessLoops, Engine::LoopType::Yoyo);
  }
  // Must precede the impulses: kinematic bodies do not respond to them.
  SetRagdoll(true, false);
  for (const Engine::Ref<Engine::Rigidbody>& rb : RbComponents)
    if (Engine::Rigidbody* body = rb.Get()) onRigidBody(*body);
  // Impulses first, then the layer change, then the report: the order the hit relies on.
  SetLayerRecursively(GetGameObject(), Game::Layers::kDebris);
  // Destroyed() is still false during this call; the flags follow it.
  if (KillableEnemy* controller = enemyController.Get()) controller->OnKill();
  // Exactly one flag becomes true. SignalCollision reads it on the striking entity: only a body
  // destroyed by the player passes a hit on.
  DestroyedFromPlayer = fromPlayer;
  DestroyedFromSecondary = !fromPlayer;
  dying = false;
  // The root stands for the whole enemy, and -1 selects destroyLaterDelay: the default 2 s becomes
  // 1.6 to 2.2 s when ExplodeLater is set.
  OnPartHit(GetGameObject(), -1);
  if (!fromPlayer) LevelPort::Of(GetWorld()).PlaySound(GameSound::Impact);
  WatchDebrisRest();
}

void DestructibleEnemy::RegisterType() {
  using Engine::Validation;
  Engine::Register<DestructibleEnemy>::Component().Base<DestructibleEntity>().Validate(
      [](const DestructibleEnemy& e, const Validation& v) {
        // A bone that can collide or is jointed but has no body of its own never becomes part
        // of the ragdoll: the kick sphere skips it and the joint holds nothing.
        const Engine::GameObject& root = e.GetGameObject();
        if (!root.GetComponent<KillableEnemy>())
          v.Error("", "needs an EnemyController on the same object");
        for (Engine::ConeTwistJoint* joint :
             root.GetComponentsInChildren<Engine::ConeTwistJoint>(true)) {
          const Engine::GameObject& part = joint->GetGameObject();
          // Checked first, so a joint without a body is reported once, not also for its missing
          // connection.
          if (!part.GetComponent<Engine::Rigidbody>())
            v.Error("RbComponents", "ragdoll part '" + part.GetTransform().Path() +
                                        "' has a ConeTwistJoint but no Rigidbody");
          else if (!joint->ConnectedBody())
            v.Error("RbComponents", "ragdoll part '" + part.GetTransform().Path() +
                                        "' is jointed to nothing: its connectedBody is missing");
        }
        for (Engine::Collider* collider : root.GetComponentsInChildren<Engine::Collider>(true)) {
          if (collider->IsTrigger()) continue;
          const Engine::GameObject& part = collider->GetGameObject();
          if (!part.GetComponentInParent<Engine::Rigidbody>(true))
            v.Error("RbComponents", "ragdoll part '" + part.GetTransform().Path() +
                                        "' has a collider but no Rigidbody on it or above it");
        }
      });
}
