// Placeholder bodies so the game links; the flow owner replaces them with the behaviour.
#include "game/flow/level_frame.hpp"

#include "engine/camera/virtual_camera.hpp"
#include "game/flow/level.hpp"
#include "game/player/player_controller.hpp"

Engine::VirtualCamera* LevelFrame::InGameCamera() {
  return Instance().inGameCamera.Get();
}

PlayerController* LevelFrame::Player() const {
  return playerController.Get();
}
bool LevelFrame::LevelActive() const {
  return false;
}

void LevelFrame::StartLevel() {}
void LevelFrame::OnLevelLost() {}
void LevelFrame::OnLevelEnded() {}
void LevelFrame::TriggerLevelPass() {}
void LevelFrame::OnPlayerDie() {}
void LevelFrame::OnEnemyDie(Engine::Vec3 /*atPosition*/,
                            const Engine::Template* /*rewardCollectable*/) {}
void LevelFrame::OnBossStartHit() {}
void LevelFrame::HideTutorial() {}
void LevelFrame::ActivatePowerUp(PowerUps /*powerUp*/) {}

Level* LevelFrame::CurrentLevel() const {
  return currentLevel.Get();
}
Level* LevelFrame::PreviousLevel() const {
  return previousLevel.Get();
}

void LevelFrame::Awake() {}
void LevelFrame::Update() {}

void LevelFrame::GoToCamera(int /*index*/, float /*duration*/, float /*slowMoDuration*/) {}
void LevelFrame::LoadAndStartNewLevel() {}
void LevelFrame::RemovePreviousLevel() {}
void LevelFrame::ResetPowerUps() {}
void LevelFrame::PowerUpsUpdate() {}

void LevelFrame::RegisterType() {}
