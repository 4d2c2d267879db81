#pragma once
#include <memory>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "game/level/game_sound.hpp"
#include "game/level/level_tuning.hpp"
#include "game/level/power_ups.hpp"

namespace Engine {
class Rigidbody;
class Template;
class World;
}  // namespace Engine
class PlayerHealth;

/// Everything enemies, destructibles and pick-ups use of the running level, the player and
/// the presentation: the level frame's tuning values, masks, state and events, the player's
/// body, facing and hit effect, the progress bar, the camera shake and the effect sounds.
/// The game's link reads them through `LevelFrame`, `PlayerController` and the shared
/// instances; a test may set a stand-in of its own for its world.
class LevelLink {
 public:
  virtual ~LevelLink() = default;

  /// The link of `world`: the stand-in set for it, else the game's.
  static LevelLink& Of(Engine::World& world);
  /// Uses `standIn` for `world` from now on, for the rest of the world's life.
  static void SetStandIn(Engine::World& world, std::unique_ptr<LevelLink> standIn);

  /// True exactly while the game is in InGame.
  virtual bool LevelActive() = 0;
  /// The level frame's tuning values (see `LevelFrame`).
  virtual float InitialSphereRadius() = 0;
  virtual float DirectionalForce() = 0;
  virtual float ExplosionForce() = 0;
  virtual float ExplosionRadius() = 0;
  virtual float UpwardsForce() = 0;
  virtual float SecondaryMultiplier() = 0;
  virtual float FurnitureForceMultiplier() = 0;
  /// The level frame's layer masks.
  virtual Engine::LayerMask DestroyedLayers() = 0;
  virtual Engine::LayerMask PlayerLayer() = 0;
  virtual Engine::LayerMask PlayerTriggerLayer() = 0;
  virtual Engine::LayerMask EnemiesLayer() = 0;
  virtual Engine::LayerMask EnvironmentLayer() = 0;

  /// The player's rigid body; nullptr while there is no player.
  virtual Engine::Rigidbody* PlayerRb() = 0;
  /// World position of the player's root transform.
  virtual Engine::Vec3 PlayerPosition() = 0;
  /// The player's facing direction, not normalised.
  virtual Engine::Vec3 PlayerFacing() = 0;
  /// The player's hit effect at a world position (`OnHitAtPosition`).
  virtual void ShowPlayerHit(Engine::Vec3 position) = 0;
  /// The player's speed-up power-up is active.
  virtual bool SpeedPowerUpActive() = 0;
  /// A projectile reached the player's trigger volume, whose health is `health`.
  virtual void HitPlayer(PlayerHealth& health) = 0;

  /// The level frame's kill report: reward at `position` (may be null) and the count.
  virtual void OnEnemyDie(Engine::Vec3 position, const Engine::Template* reward) = 0;
  /// The level frame starts the power-up's timer.
  virtual void ActivatePowerUp(PowerUps powerUp) = 0;
  /// One step of the in-game progress bar.
  virtual void AddProgress() = 0;
  /// The gameplay camera shake.
  virtual void ShakeCamera() = 0;
  /// Plays an effect sound through the sound manager.
  virtual void PlaySound(GameSound sound) = 0;
};
