#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/signal.hpp"
#include "game/destruction/destroy_behavior.hpp"

namespace Engine {
class GameObject;
class Rigidbody;
class Template;
}  // namespace Engine

/// Base of everything the player can break (enemy bodies, furniture, walls): an object whose
/// parts are the rigid bodies of its tree. Holds the reactions to each kind of impulse, what
/// becomes of the parts after destruction, the removal effect and sound, and the three hits
/// (initial, secondary, external), each ending in the one-time `DestroySelf`.
class DestructibleEntity : public Engine::Behaviour {
 public:
  /// The per-part action a hit hands to `DestroySelf`: impulses and layer of one part.
  using RigidbodyAction = std::function<void(Engine::Rigidbody&)>;

  /// The parts, filled by `Init` (hierarchy order, active objects only).
  std::vector<Engine::Ref<Engine::Rigidbody>> RbComponents;
  /// Raised by the base destruction and by furniture's (blasts listen).
  Engine::Signal<> OnDestroySelf;
  /// Destroyed by an initial hit, an external hit or a wall break. Never cleared.
  bool DestroyedFromPlayer = false;
  /// Destroyed by a secondary hit. Never cleared.
  bool DestroyedFromSecondary = false;

  /// `DestroyedFromPlayer` or `DestroyedFromSecondary`.
  bool Destroyed() const { return DestroyedFromPlayer || DestroyedFromSecondary; }

  /// Gathers the parts into `RbComponents` and clears the explosion-sound flag. Each kind
  /// calls it once before it can be hit.
  virtual void Init();
  /// Routes a contact of `part` with `otherGo` at world `point`: second touch when
  /// destroyed, secondary hit from `DestroyedLayers`, initial hit from the kick layer 9.
  /// True exactly when the level is active and the entity is already destroyed. Called by
  /// the part triggers.
  virtual bool SignalCollision(Engine::GameObject& part, Engine::GameObject& otherGo,
                               Engine::Vec3 point);
  /// The player struck at world `point`: the base shows the player's hit effect there (also
  /// when already destroyed). Called by `PlayerCombat`, `SignalCollision` and furniture for
  /// its linked enemies.
  virtual void ExecuteInitialHit(Engine::Vec3 point);
  /// A blast at `center` throws the entity: `DestroySelf(true, ...)` with pushes of
  /// `radialForce` and `upwardsForce` scaled by (1 − distance / `influenceRadius`),
  /// unclamped. Called by `ExplodeOnDestructibleDestroy`.
  virtual void ExecuteExternalHit(Engine::Vec3 center, float radialForce, float upwardsForce,
                                  float influenceRadius);

  /// Whether the removal effect has played the explosion sound for this entity.
  bool CachedExplosionSoundPlayedFlag() const { return cachedExplosionSoundPlayedFlag; }

  static void RegisterType();

 protected:
  /// A flying destroyed body struck at world `point`; nothing in the base.
  virtual void ExecuteSecondaryHit(Engine::Vec3 point, float multiplier);
  /// Destroys the entity once, applying `onRigidBody` to each part and setting the flags;
  /// the base only raises `OnDestroySelf`.
  virtual void DestroySelf(bool fromPlayer, RigidbodyAction onRigidBody);
  /// Applies the removal flags to `part`: at once, or after `delay` seconds (negative:
  /// `destroyLaterDelay`) × a factor in [0.8, 1.1], or not at all.
  void OnPartHit(Engine::GameObject& part, float delay);
  /// True when the removal flags leave the parts in the scene (neither `ExplodeOnHit` nor
  /// `ExplodeLater`).
  bool PartsStay() const;
  /// After destruction, when the parts stay: puts them to sleep once they have come to rest,
  /// so that settled debris costs the physics almost nothing (see `DebrisRest`).
  void WatchDebrisRest();

  /// Factors on the initial hit's impulses (editor range 0 to 3; 0 or less: off).
  float directionalReaction = 1;
  float explosionReaction = 0;
  float upwardsReaction = 0;
  /// Hit parts go to layer 12 instead of 11 (furniture and external hits).
  bool debrisPassThroughEnemies = false;
  DestroyBehavior destroyBehavior = DestroyBehavior::RemainVisible;
  /// Seconds of `ExplodeLater` when the caller gives no delay.
  float destroyLaterDelay = 2;
  /// Effect spawned where a part is removed; without it no effect and no sound.
  const Engine::Template* laterDieEffectTemplate = nullptr;
  /// Removal plays the explosion sound once per entity instead of the crumble sound.
  bool playExplosionSounds = false;

 private:
  /// Effect, pool limit and sound (with a template), then the part destroyed 0.17 s later.
  void RemovePartGraphics(Engine::GameObject& part);
  /// Where the removal effect of `part` plays: the middle of its bodies, else its position.
  Engine::Vec3 RemovalPosition(const Engine::GameObject& part) const;
  /// Limits the effect template's pool to 20 recycled instances, when it has one.
  void CheckSetupPool();
  /// Removes `part` when `ExplodeOnSecondPlayerTouch` is set.
  void OnPartSecondCollidedPlayer(Engine::GameObject& part);

  bool cachedExplosionSoundPlayedFlag = false;
};
