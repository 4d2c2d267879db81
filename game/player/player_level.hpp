#pragma once
#include "engine/core/color.hpp"
#include "engine/core/world_system.hpp"

namespace Engine {
class Component;
class VirtualCamera;
class World;
}  // namespace Engine
class PlayerController;

/// What the player's components read of the running level and tell it, in one place: the level
/// frame answers, unless the world holds a `PlayerLevelOverride`.
namespace PlayerLevel {
/// `LevelActive` of the level frame.
bool Active();
/// `EnemiesLayer` of the level frame.
Engine::LayerMask EnemiesLayer();
/// `InGameCamera` of the level frame; nullptr when unset.
Engine::VirtualCamera* InGameCamera();
/// `Player` of the level frame, else the controller on `near` or its ancestors.
PlayerController* Player(const Engine::Component& near);
/// `OnPlayerDie` of the level frame.
void PlayerDied();
/// `HideTutorial` of the level frame.
void HideTutorial();
/// `OnBossStartHit` of the level frame.
void BossStartHit();
}  // namespace PlayerLevel

/// Stands for the level frame in one world, for running the player without a level (tests and
/// benchmarks): answers the reads and counts the calls instead of passing them on.
class PlayerLevelOverride : public Engine::WorldService {
 public:
  explicit PlayerLevelOverride(Engine::World&) {}
  bool active = true;
  Engine::LayerMask enemiesLayer = Engine::LayerMask::Of(8);
  Engine::VirtualCamera* inGameCamera = nullptr;
  int playerDied = 0;
  int hideTutorial = 0;
  int bossStartHit = 0;
};
