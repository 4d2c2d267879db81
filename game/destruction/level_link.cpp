#include "game/destruction/level_link.hpp"

#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "framework/ui_manager/modules/slider_handler.hpp"
#include "framework/utilities/simple_camera_shake.hpp"
#include "game/flow/level_frame.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_health.hpp"
#include "game/player/player_move.hpp"
#include "game/presentation/sound_manager.hpp"

namespace {

/// The game's link: straight through to the level frame, the player and the shared instances.
class GameLevelLink final : public LevelLink {
 public:
  bool LevelActive() override { return LevelFrame::Instance().LevelActive(); }
  float InitialSphereRadius() override { return Tuning().InitialSphereRadius; }
  float DirectionalForce() override { return Tuning().DirectionalForce; }
  float ExplosionForce() override { return Tuning().ExplosionForce; }
  float ExplosionRadius() override { return Tuning().ExplosionRadius; }
  float UpwardsForce() override { return Tuning().UpwardsForce; }
  float SecondaryMultiplier() override { return Tuning().SecondaryMultiplier; }
  float FurnitureForceMultiplier() override { return Tuning().FurnitureForceMultiplier; }
  Engine::LayerMask DestroyedLayers() override { return Tuning().DestroyedLayers; }
  Engine::LayerMask PlayerLayer() override { return Tuning().PlayerLayer; }
  Engine::LayerMask PlayerTriggerLayer() override { return Tuning().PlayerTriggerLayer; }
  Engine::LayerMask EnemiesLayer() override { return Tuning().EnemiesLayer; }
  Engine::LayerMask EnvironmentLayer() override { return Tuning().EnvironmentLayer; }

  Engine::Rigidbody* PlayerRb() override {
    PlayerController* player = Player();
    return player ? player->Rb() : nullptr;
  }
  // Without a player the result is the origin, which a caller cannot tell from a player standing
  // there; PlayerRb returns null in that case.
  Engine::Vec3 PlayerPosition() override {
    PlayerController* player = Player();
    return player ? player->GetTransform().Position() : Engine::Vec3(0);
  }
  // Without a player the facing is zero, so a push scaled by it comes to nothing.
  Engine::Vec3 PlayerFacing() override {
    PlayerController* player = Player();
    return player ? player->FacingDirection() : Engine::Vec3(0);
  }
  void ShowPlayerHit(Engine::Vec3 position) override {
    if (PlayerController* player = Player()) player->OnHitAtPosition(position);
  }
  bool SpeedPowerUpActive() override {
    // Both the player and its move component may be missing; either case counts as no active
    // power-up.
    PlayerController* player = Player();
    ::PlayerMove* move = player ? player->PlayerMove() : nullptr;
    return move && move->IsSpeedPowerUpActive();
  }
  // Works on the health passed in and does not look up the player, unlike the calls above.
  void HitPlayer(PlayerHealth& health) override { health.OnHit(); }

  void OnEnemyDie(Engine::Vec3 position, const Engine::Template* reward) override {
    LevelFrame::Instance().OnEnemyDie(position, reward);
  }
  void ActivatePowerUp(PowerUps powerUp) override {
    LevelFrame::Instance().ActivatePowerUp(powerUp);
  }
  void AddProgress() override {
    Orvessa::Internal::UIManager::Modules::ScreenInGameProgressBar::SliderHandler::Instance()
        .AddProgress(true);
  }
  void ShakeCamera() override {
    Orvessa::Internal::Utilities::SimpleCameraShake::Instance().Shake();
  }
  void PlaySound(GameSound sound) override {
    // There is no default case, so a sound added to GameSound stays silent here until it gets its
    // own case.
    switch (sound) {
      case GameSound::Impact:
        SoundManager::PlayImpactSound();
        break;
      case GameSound::Explosion:
        SoundManager::PlayExplosionSound();
        break;
      case GameSound::Crumble:
        SoundManager::PlayCrumbleSound();
        break;
      case GameSound::CoinCollect:
        SoundManager::PlayCoinCollect();
        break;
    }
  }

 private:
  // The frame is asked on every call and the reference is not kept, so a change of frame or player
  // needs no update here.
  static const LevelTuning& Tuning() { return LevelFrame::Instance().Tuning(); }
  static PlayerController* Player() { return LevelFrame::Instance().Player(); }
};

/// The stand-in of one world, if any.
class LevelLinkSlot final : public Engine::WorldService {
 public:
  explicit LevelLinkSlot(Engine::World&) {}
  std::unique_ptr<LevelLink> standIn;
};

}  // namespace

LevelLink& LevelLink::Of(Engine::World& world) {
  if (LevelLinkSlot* slot = world.Find<LevelLinkSlot>())
    if (slot->standIn) return *slot->standIn;
  static GameLevelLink game;
  return game;
}

void LevelLink::SetStandIn(Engine::World& world, std::unique_ptr<LevelLink> standIn) {
  world.Get<LevelLinkSlot>().standIn = std::move(standIn);
}
