/*
 * Checks the bot by whole runs and by its geometry helpers. The runs play the first three levels
 * headless with many seeds and read the results from the session's tracker. The helpers are tested
 * on small hand-made tracks and floors: finding a place along a track, telling whether a straight
 * path stays on the floor, and picking the floors near a box.
 */
#include "app/bot.hpp"

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"
#include "tests/app/play_test_support.hpp"

namespace {

using PlayTest::PlayRun;
using TestSupport::TempDir;

TEST(BotTest, TheBotWinsTheFirstThreeLevelsForTwentySeeds) {
  TempDir dir("wins");
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    App::Options o;
    o.headless = true;
    o.bot = true;
    o.levels = 3;
    o.seed = seed;
    // Each seed gets its own data folder, so no run starts from progress saved by another.
    o.dataDir = dir.File("seed-" + std::to_string(seed));
    PlayRun run(o);
    std::string error;
    ASSERT_TRUE(run.Start(error)) << error;
    run.Play(60 * 60 * 20);
    const auto& levels = run.session.Tracker().Levels();
    // At least three, since only the first three records are examined.
    ASSERT_GE(levels.size(), 3u) << "seed " << seed;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(levels[i].number, i) << "seed " << seed;
      EXPECT_EQ(levels[i].result, "win") << "seed " << seed << ", level " << i;
      // In the game scene the first levels are the tutorial ones; the demo cannot tell.
      if (levels[i].tutorial) {
        // Checked only where the scene says whether a level is a tutorial.
        EXPECT_TRUE(*levels[i].tutorial) << "seed " << seed << ", level " << i;
      }
    }
  }
}

TEST(BotTest, TrackGeometry) {
  // An L of two stretches, each 10 long, so distances along it run from 0 to 20.
  std::vector<Engine::Vec2> track{{0, 0}, {0, 10}, {10, 10}};
  struct Case {
    Engine::Vec2 p;
    float along, aside;
  } cases[] = {
      {{0, 0}, 0, 0},   {{1, 5}, 5, 1},    {{-2, -3}, 0, std::sqrt(13.0f)},
      {{5, 12}, 15, 2}, {{12, 10}, 20, 2},
  };
  // Points beyond either end are measured to that end: (-2, -3) gives 0 along and the square root
  // of 4 + 9 aside, and (12, 10) gives 20 along and 2 aside.
  for (const Case& c : cases) {
    float along, aside;
    App::Bot::Project(track, c.p, along, aside);
    EXPECT_NEAR(along, c.along, 1e-4f) << c.p.x << "," << c.p.y;
    EXPECT_NEAR(aside, c.aside, 1e-4f) << c.p.x << "," << c.p.y;
  }
  EXPECT_EQ(App::Bot::PointAlong(track, 4), Engine::Vec2(0, 4));
  EXPECT_EQ(App::Bot::PointAlong(track, 14), Engine::Vec2(4, 10));
  // Unlike Project, this does not stop at the end: 25 is 5 past the last point, in the direction
  // of the last stretch.
  EXPECT_EQ(App::Bot::PointAlong(track, 25), Engine::Vec2(15, 10)) << "continued past the end";
  EXPECT_EQ(App::Bot::PointAlong({}, 3), Engine::Vec2(0));
}

TEST(BotTest, APathCountsAsOnTheFloorOnlyInsideTheEdges) {
  // Two lanes with a gap between them, then a wide floor, as a split section lays them out.
  std::vector<App::Bot::Floor> floors{
      {{-4.5f, 12}, {-1.2f, 32}}, {{1.2f, 12}, {4.5f, 32}}, {{-4, 0}, {4, 12}}};
  struct Case {
    Engine::Vec2 from, to;
    bool on;
  } cases[] = {
      {{0, 2}, {0, 10}, true},
      {{0, 10}, {0, 14}, false},
      {{-2.8f, 14}, {-2.8f, 30}, true},
      {{0, 10}, {-2.8f, 20}, false},
      {{-2.8f, 20}, {2.8f, 20}, false},
      {{-3.9f, 3}, {-4.2f, 3}, false},
      // Across the joint of two floors; ending just inside the margin of an edge or past it.
      {{-2.8f, 5}, {-2.8f, 20}, true},
      {{0, 5}, {0, 0.5f}, true},
      {{0, 5}, {0, 0.4f}, false},
      {{0, 5}, {0, 5}, true},
  };
  // The margin of 0.45 applies to outer edges but not to a joint between floors. Ending at y = 0.5
  // is inside it and 0.4 is not. The path from (0, 10) to (-2.8, 20) leaves the wide floor at x =
  // -0.56, which is in the gap between the lanes.
  for (const Case& c : cases)
    EXPECT_EQ(App::Bot::PathOnFloor(floors, c.from, c.to, 0.45f), c.on)
        << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
}

TEST(BotTest, OnlyTheFloorsTouchingABoxAreKept) {
  std::vector<App::Bot::Floor> floors{
      {{-4.5f, 12}, {-1.2f, 32}}, {{1.2f, 12}, {4.5f, 32}}, {{-4, 0}, {4, 12}}};
  // Starts with an unrelated floor to show that the call replaces what the list held.
  std::vector<App::Bot::Floor> near{{{9, 9}, {9, 9}}};
  App::Bot::FloorsTouching(floors, {-3, 20}, {-1.2f, 25}, near);
  ASSERT_EQ(near.size(), 1u) << "the left lane, touched at its edge";
  EXPECT_EQ(near[0].min, Engine::Vec2(-4.5f, 12));
  App::Bot::FloorsTouching(floors, {-1, 11}, {1, 13}, near);
  EXPECT_EQ(near.size(), 1u) << "the wide floor only: the lanes lie to the sides";
  App::Bot::FloorsTouching(floors, {10, 0}, {12, 40}, near);
  EXPECT_TRUE(near.empty());
}

}  // namespace
