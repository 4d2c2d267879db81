/*
 * Answers the player code's questions about the level and passes on its events, taking a
 * PlayerLevelOverride in the current world before the LevelFrame. With an override, events only
 * raise its counters and the frame is not called.
 */
#include "game/player/player_level.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/flow/level_frame.hpp"
#include "game/player/player_controller.hpp"

namespace {
// Looked up on each call and not cached, so adding or removing an override takes effect at once.
// Without a world it gives null, and callers use the frame.
PlayerLevelOverride* Override() {
  Engine::World* world = Engine::World::CurrentOrNull();
  return world ? world->Find<PlayerLevelOverride>() : nullptr;
}
}  // namespace

namespace PlayerLevel {

bool Active() {
  if (PlayerLevelOverride* o = Override()) return o->active;
  return LevelFrame::Instance().LevelActive();
}

Engine::LayerMask EnemiesLayer() {
  if (PlayerLevelOverride* o = Override()) return o->enemiesLayer;
  return LevelFrame::Instance().Tuning().EnemiesLayer;
}

Engine::VirtualCamera* InGameCamera() {
  if (PlayerLevelOverride* o = Override()) return o->inGameCamera;
  return LevelFrame::Instance().InGameCamera();
}

// An override supplies no player, so the search goes up from near; the same happens when the frame
// has none. The result can be null.
PlayerController* Player(const Engine::Component& near) {
  if (!Override()) {
    if (PlayerController* player = LevelFrame::Instance().Player()) return player;
  }
  return near.GetGameObject().GetComponentInParent<PlayerController>();
}

void PlayerDied() {
  if (PlayerLevelOverride* o = Override()) {
    ++o->playerDied;
    return;
  }
  LevelFrame::Instance().OnPlayerDie();
}

void HideTutorial() {
  if (PlayerLevelOverride* o = Override()) {
    ++o->hideTutorial;
    return;
  }
  LevelFrame::Instance().HideTutorial();
}

void BossStartHit() {
  if (PlayerLevelOverride* o = Override()) {
    ++o->bossStartHit;
    return;
  }
  LevelFrame::Instance().OnBossStartHit();
}

}  // namespace PlayerLevel
