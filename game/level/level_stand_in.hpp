#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "game/level/level_port.hpp"

namespace Engine {
class Rigidbody;
class VirtualCamera;
}  // namespace Engine

/// Stands for the level frame in one world, for running gameplay code without a level (tests
/// and benchmarks): the reads come from its fields (the default tuning, the level in play, the
/// player's body if set) and every request is counted and written to `journal` ("progress",
/// "die", "hit", "shake", "sound:<kind>", ...) instead of being passed on; `onRecord` runs
/// inside each request.
class LevelStandIn : public LevelPort {
 public:
  /// Sets a new stand-in for `world` and returns it (the world owns it).
  static LevelStandIn& InstallIn(Engine::World& world);

  bool active = true;
  LevelTuning tuning;
  Engine::Ref<Engine::VirtualCamera> inGameCamera;
  Engine::Ref<Engine::Rigidbody> playerRb;
  /// The player's position while there is no `playerRb`.
  Engine::Vec3 playerPosition{0};
  Engine::Vec3 facing{0, 0, 1};
  bool speedUp = false;

  /// Off, requests are only counted (a benchmark's long runs).
  bool keepJournal = true;
  std::vector<std::string> journal;
  std::function<void(const std::string&)> onRecord;
  std::vector<Engine::Vec3> hitEffects;
  struct Death {
    Engine::Vec3 position;
    const Engine::Template* reward;
  };
  std::vector<Death> deaths;
  std::vector<PowerUps> powerUps;
  int playerHits = 0;
  int playerDied = 0;
  int hideTutorial = 0;
  int bossStartHit = 0;

  /// How many journal entries equal `entry`.
  int Count(const std::string& entry) const;

  bool LevelActive() override { return active; }
  const LevelTuning& Tuning() override { return tuning; }
  Engine::VirtualCamera* InGameCamera() override;
  Engine::GameObject* Player() override;
  Engine::Rigidbody* PlayerRb() override;
  Engine::Vec3 PlayerPosition() override;
  Engine::Vec3 PlayerFacing() override { return facing; }
  void ShowPlayerHit(Engine::Vec3 position) override;
  bool SpeedPowerUpActive() override { return speedUp; }
  void HitPlayer(Engine::GameObject& struck) override;
  void OnEnemyDie(Engine::Vec3 position, const Engine::Template* reward) override;
  void ActivatePowerUp(PowerUps powerUp) override;
  void PlayerDied() override;
  void HideTutorial() override;
  void BossStartHit() override;
  void AddProgress() override { Record("progress"); }
  void ShakeCamera() override { Record("shake"); }
  void PlaySound(GameSound sound) override;

 private:
  void Record(const std::string& entry);
};
