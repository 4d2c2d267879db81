/*
 * Answers the questions and requests gameplay code sends through the port, mostly by passing them
 * to the `LevelFrame` that owns it. The player is looked up anew on each call, so a change in the
 * frame shows at once, and an unset player gives null, zero or false instead of a failure.
 * Progress, camera shake and sounds bypass the frame and go to their own shared objects.
 */
#include "game/flow/level_frame_port.hpp"

#include "engine/core/transform.hpp"
#include "engine/physics/rigidbody.hpp"
#include "framework/ui_manager/modules/slider_handler.hpp"
#include "framework/utilities/simple_camera_shake.hpp"
#include "game/flow/level_frame.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_health.hpp"
#include "game/player/player_move.hpp"
#include "game/sound/sound_manager.hpp"

bool LevelFramePort::LevelActive() {
  return frame.LevelActive();
}

const LevelTuning& LevelFramePort::Tuning() {
  return frame.Tuning();
}

Engine::VirtualCamera* LevelFramePort::InGameCamera() {
  return frame.InGameCamera();
}

Engine::GameObject* LevelFramePort::Player() {
  PlayerController* player = frame.Player();
  return player ? &player->GetGameObject() : nullptr;
}

Engine::Rigidbody* LevelFramePort::PlayerRb() {
  PlayerController* player = frame.Player();
  return player ? player->Rb() : nullptr;
}

// A zero vector is also a real position, so a caller that must tell the two apart has to check
// `Player()` for null.
Engine::Vec3 LevelFramePort::PlayerPosition() {
  PlayerController* player = frame.Player();
  return player ? player->GetTransform().Position() : Engine::Vec3(0);
}

// Without a player the result has no length and must not be normalized.
Engine::Vec3 LevelFramePort::PlayerFacing() {
  PlayerController* player = frame.Player();
  return player ? player->FacingDirection() : Engine::Vec3(0);
}

void LevelFramePort::ShowPlayerHit(Engine::Vec3 position) {
  if (PlayerController* player = frame.Player()) player->OnHitAtPosition(position);
}

// Asks the player's movement, not the frame's timer, so both the player and its movement must
// exist for a yes.
bool LevelFramePort::SpeedPowerUpActive() {
  PlayerController* player = frame.Player();
  ::PlayerMove* move = player ? player->PlayerMove() : nullptr;
  return move && move->IsSpeedPowerUpActive();
}

// Searches from the struck object up through its parents, so a hit on a child part of the player
// counts. An object with no `PlayerHealth` above it is ignored.
void LevelFramePort::HitPlayer(Engine::GameObject& struck) {
  if (auto* health = struck.GetComponentInParent<PlayerHealth>()) health->OnHit();
}

void LevelFramePort::OnEnemyDie(Engine::Vec3 position, const Engine::Template* reward) {
  frame.OnEnemyDie(position, reward);
}

void LevelFramePort::ActivatePowerUp(PowerUps powerUp) {
  frame.ActivatePowerUp(powerUp);
}

void LevelFramePort::PlayerDied() {
  frame.OnPlayerDie();
}

void LevelFramePort::HideTutorial() {
  frame.HideTutorial();
}

void LevelFramePort::BossStartHit() {
  frame.OnBossStartHit();
}

void LevelFramePort::AddProgress() {
  Orvessa::Internal::UIManager::Modules::ScreenInGameProgressBar::SliderHandler::Instance()
      .AddProgress(true);
}

void LevelFramePort::ShakeCamera() {
  Orvessa::Internal::Utilities::SimpleCameraShake::Instance().Shake();
}

void LevelFramePort::PlaySound(GameSound sound) {
  // There is no default case: a new `GameSound` value plays nothing until it gets its own line
  // here.
  switch (sound) {
    case GameSound::Impact:
      return SoundManager::PlayImpactSound();
    case GameSound::Explosion:
      return SoundManager::PlayExplosionSound();
    case GameSound::Crumble:
      return SoundManager::PlayCrumbleSound();
    case GameSound::CoinCollect:
      return SoundManager::PlayCoinCollect();
    case GameSound::Kick:
      return SoundManager::PlayKickSound();
    case GameSound::FarKick:
      return SoundManager::PlayFarKickSound();
    case GameSound::Tornado:
      return SoundManager::PlayTornadoSound();
  }
}
