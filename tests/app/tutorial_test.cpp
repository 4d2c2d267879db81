#include <gtest/gtest.h>

#include "app/bot.hpp"
#include "engine/core/transform.hpp"
#include "game/enemies/enemy_controller.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level.hpp"
#include "game/flow/level_frame.hpp"
#include "game/player/player_controller.hpp"
#include "support/temp_dir.hpp"
#include "tests/app/game_bot.hpp"
#include "tests/app/play_test_support.hpp"

namespace {

using Engine::Vec2;
using TestSupport::TempDir;

std::unique_ptr<PlayTest::PlayRun> StartAt(const TempDir& dir, int level) {
  App::Options o;
  o.headless = true;
  o.seed = 1;
  o.startLevel = level;
  o.dataDir = dir.File("level-" + std::to_string(level));
  auto run = std::make_unique<PlayTest::PlayRun>(o);
  std::string error;
  EXPECT_TRUE(run->Start(error)) << error;
  run->world->Frames(5);
  return run;
}

// A newcomer's first move is to push the stick up and hold it: the steering tutorial must
// carry that for its first seconds.
TEST(TutorialTest, PushingStraightAheadHoldsForTheFirstSecondsOfTheSteeringTutorial) {
  TempDir dir("steer");
  std::unique_ptr<PlayTest::PlayRun> run = StartAt(dir, 0);
  Engine::World& world = *run->world;
  GameTest::GameBot push;
  push.fixedDirection = true;
  const Engine::Transform& body = LevelFrame::Instance().Player()->GetTransform();
  float startZ = body.Position().z;
  for (int frame = 0; frame < 60 * 3; ++frame) {
    push.BeforeFrame(world);
    world.Frame();
    ASSERT_GT(body.Position().y, -0.5f) << "fell after " << frame << " frames";
  }
  EXPECT_GT(body.Position().z - startZ, 15) << "it ran ahead";
}

// A level that passes at its last kill has floor beyond that enemy to turn back on after a
// miss, in every tutorial.
TEST(TutorialTest, EveryTutorialHasRoomBeyondItsLastEnemy) {
  TempDir dir("room");
  for (int level = 0; level < 3; ++level) {
    std::unique_ptr<PlayTest::PlayRun> run = StartAt(dir, level);
    LevelFrame& frame = LevelFrame::Instance();
    ASSERT_TRUE(frame.CurrentLevel()->EndLevelWhenAllEnemiesKilled()) << "level " << level;
    float groundY = frame.Player()->GetTransform().Position().y;
    std::vector<App::Bot::Floor> floors = App::Bot::Floors(&frame, groundY);
    Engine::Vec3 last{0, 0, -1e9f};
    for (EnemyController* e :
         frame.CurrentLevel()->GetGameObject().GetComponentsInChildren<EnemyController>())
      if (e->GetTransform().Position().z > last.z) last = e->GetTransform().Position();
    Vec2 from(last.x, last.z);
    EXPECT_TRUE(App::Bot::PathOnFloor(floors, from, from + Vec2(0, 8), 1.5f))
        << "level " << level << ": no room past the last enemy at z " << last.z;
  }
}

}  // namespace
