#include <gtest/gtest.h>

#include "app/bot.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level.hpp"
#include "game/flow/level_frame.hpp"
#include "game/flow/section.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_move.hpp"
#include "support/temp_dir.hpp"
#include "tests/app/game_bot.hpp"
#include "tests/app/play_test_support.hpp"

namespace {

using Engine::Vec2;
using Engine::Vec3;
using TestSupport::TempDir;

constexpr int kInGame = 1;
constexpr int kLose = 3;

bool InGame() {
  return GameManager::MyInstance() && GameManager::CurrentStateEquals(kInGame);
}

Vec2 Flat(Vec3 v) {
  return {v.x, v.z};
}

/// The way the current level's first section runs, on the ground plane.
Vec2 FirstSectionForward() {
  Level* level = LevelFrame::Instance().CurrentLevel();
  std::vector<Section*> sections = level->GetGameObject().GetComponentsInChildren<Section>();
  return glm::normalize(Flat(sections.front()->GetTransform().Forward()));
}

/// Where a careless player might have stopped: the floor's far side, as far from the track's
/// line as the floor under the player reaches.
void StrayToTheFloorsSide(Engine::World& world, float side) {
  PlayerController* player = LevelFrame::Instance().Player();
  Vec3 at = player->GetTransform().Position();
  std::vector<App::Bot::Floor> floors = App::Bot::Floors(&LevelFrame::Instance(), at.y);
  Vec2 here = Flat(at), best = here;
  for (float x = 0; x <= 8; x += 0.25f) {
    Vec2 p = here + Vec2(side * x, 0);
    if (App::Bot::PathOnFloor(floors, here, p, 0.5f)) best = p;
  }
  player->Rb()->SetPosition(Vec3(best.x, at.y, best.y));
  world.Frame();
}

struct StartSeen {
  bool facedAlong = false;
  float lowest = 0;
  float ahead = 0;
};

bool FacesAlongTheFirstSection() {
  Vec3 facing = LevelFrame::Instance().Player()->PlayerMove()->FacingDirection();
  return glm::dot(glm::normalize(Flat(facing)), FirstSectionForward()) > 0.99f;
}

/// Checks the runner as a level starts, then pushes the stick straight ahead as a player
/// would, for two seconds.
StartSeen PushAheadAtTheStart(Engine::World& world) {
  StartSeen seen;
  PlayerController* player = LevelFrame::Instance().Player();
  Vec2 along = FirstSectionForward();
  seen.facedAlong = FacesAlongTheFirstSection();
  Vec3 from = player->GetTransform().Position();
  seen.lowest = from.y;
  GameTest::GameBot push;
  push.fixedDirection = true;
  for (int frame = 0; frame < 120; ++frame) {
    push.BeforeFrame(world);
    world.Frame();
    seen.lowest = std::min(seen.lowest, player->GetTransform().Position().y);
  }
  seen.ahead = glm::dot(Flat(player->GetTransform().Position() - from), along);
  return seen;
}

// A level follows the last one wherever its player stopped: the far side of a boss arena, a
// bend's outer floor. Each level must still start with the runner facing along its first
// section, with floor ahead for the first push.
TEST(LevelStartTest, EveryLevelStartsFacingAlongItsFirstSectionWithFloorAhead) {
  TempDir dir("start");
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    for (int level : {0, 1, 2, 3, 6}) {
      std::string what = "seed " + std::to_string(seed) + ", after level " + std::to_string(level);
      App::Options o;
      o.headless = true;
      o.bot = true;
      o.seed = seed;
      o.startLevel = level;
      o.dataDir = dir.File(std::to_string(seed) + "-" + std::to_string(level));
      PlayTest::PlayRun run(o);
      std::string error;
      ASSERT_TRUE(run.Start(error)) << error;
      Engine::World& world = *run.world;
      int starts = 0;
      bool wasInGame = false, lost = false;
      run.Play(60 * 90, [&] {
        bool inGame = InGame();
        if (inGame && !wasInGame && ++starts == 1)
          EXPECT_TRUE(FacesAlongTheFirstSection()) << what << ": a first start";
        if (!inGame && wasInGame) StrayToTheFloorsSide(world, seed % 2 ? 1.0f : -1.0f);
        lost = lost || GameManager::CurrentStateEquals(kLose);
        wasInGame = inGame;
        return starts < 2 && !lost;
      });
      if (lost) continue;  // a retry is a first start, seen above
      ASSERT_EQ(starts, 2) << what << ": the bot did not reach the next level";
      StartSeen seen = PushAheadAtTheStart(world);
      EXPECT_TRUE(seen.facedAlong) << what;
      EXPECT_GT(seen.lowest, -0.5f) << what << ": pushing ahead dropped the runner";
      EXPECT_GT(seen.ahead, 3) << what << ": pushing ahead did not go along the track";
    }
  }
}

}  // namespace
