#pragma once
#include "game/level/level_port.hpp"

class LevelFrame;

/// The level port of the game: straight through to its level frame, the frame's player and
/// the shared instances (progress bar, camera shake, sound manager).
class LevelFramePort final : public LevelPort {
 public:
  explicit LevelFramePort(LevelFrame& frame) : frame(frame) {}

  bool LevelActive() override;
  const LevelTuning& Tuning() override;
  Engine::VirtualCamera* InGameCamera() override;
  Engine::GameObject* Player() override;
  Engine::Rigidbody* PlayerRb() override;
  Engine::Vec3 PlayerPosition() override;
  Engine::Vec3 PlayerFacing() override;
  void ShowPlayerHit(Engine::Vec3 position) override;
  bool SpeedPowerUpActive() override;
  void HitPlayer(Engine::GameObject& struck) override;
  void OnEnemyDie(Engine::Vec3 position, const Engine::Template* reward) override;
  void ActivatePowerUp(PowerUps powerUp) override;
  void PlayerDied() override;
  void HideTutorial() override;
  void BossStartHit() override;
  void AddProgress() override;
  void ShakeCamera() override;
  void PlaySound(GameSound sound) override;

 private:
  LevelFrame& frame;
};
