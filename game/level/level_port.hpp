#pragma once
#include <memory>

#include "engine/core/math.hpp"
#include "game/level/game_sound.hpp"
#include "game/level/level_tuning.hpp"
#include "game/level/power_ups.hpp"

namespace Engine {
class Component;
class GameObject;
class Rigidbody;
class Template;
class VirtualCamera;
class World;
}  // namespace Engine

/// Everything the player, enemies, destructibles and pick-ups use of the running level, the
/// player and the presentation, in one contract under them: the level frame's state, tuning and
/// events, the player's body, facing and hit effect, the progress bar, the camera shake and the
/// effect sounds. The level frame implements it and registers itself for its world; a test or
/// benchmark sets a stand-in instead (`LevelStandIn`).
class LevelPort {
 public:
  virtual ~LevelPort() = default;

  /// The port of `world`: its stand-in, else the registered one, else the fallback's.
  static LevelPort& Of(Engine::World& world);
  /// `port` answers for `world` while `owner` lives (the level frame registers itself).
  static void Register(Engine::World& world, LevelPort& port, Engine::Component& owner);
  /// `standIn` answers for `world` from now on, for the rest of the world's life, over any
  /// registered port.
  static void SetStandIn(Engine::World& world, std::unique_ptr<LevelPort> standIn);
  /// Answers a world that has neither (the game's level frame, found or made). Without one
  /// such a world reads an inactive level with the default tuning.
  static void SetFallback(LevelPort& (*fallback)(Engine::World&));

  /// True exactly while the game is in InGame. Every per-frame and per-contact rule of the
  /// player, enemies and destructibles checks it.
  virtual bool LevelActive() = 0;
  /// The level frame's tuning values and layer masks.
  virtual const LevelTuning& Tuning() = 0;
  /// The play camera whose look-at offset the movement drifts; nullptr when unset.
  virtual Engine::VirtualCamera* InGameCamera() = 0;

  /// The player's root object; nullptr while the level names none.
  virtual Engine::GameObject* Player() = 0;
  /// The player's rigid body; nullptr while there is no player.
  virtual Engine::Rigidbody* PlayerRb() = 0;
  /// World position of the player's root transform.
  virtual Engine::Vec3 PlayerPosition() = 0;
  /// The player's facing direction, not normalised.
  virtual Engine::Vec3 PlayerFacing() = 0;
  /// The player's hit effect at a world position.
  virtual void ShowPlayerHit(Engine::Vec3 position) = 0;
  /// The player's speed-up power-up is active.
  virtual bool SpeedPowerUpActive() = 0;
  /// A projectile reached `struck`, the player's trigger volume: the player's health takes it.
  virtual void HitPlayer(Engine::GameObject& struck) = 0;

  /// The kill report: reward at `position` (may be null) and the count.
  virtual void OnEnemyDie(Engine::Vec3 position, const Engine::Template* reward) = 0;
  /// Starts the power-up's timer.
  virtual void ActivatePowerUp(PowerUps powerUp) = 0;
  /// The player lost its last hit point or fell.
  virtual void PlayerDied() = 0;
  /// The player started moving: the tutorial hint goes.
  virtual void HideTutorial() = 0;
  /// The player took a boss as its target: the boss camera with a slow motion.
  virtual void BossStartHit() = 0;

  /// One step of the in-game progress bar.
  virtual void AddProgress() = 0;
  /// The gameplay camera shake.
  virtual void ShakeCamera() = 0;
  /// Plays an effect sound through the sound manager.
  virtual void PlaySound(GameSound sound) = 0;
};
