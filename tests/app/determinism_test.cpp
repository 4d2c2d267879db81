#include <gtest/gtest.h>

#include "app/bot.hpp"
#include "app/state_hash.hpp"
#include "engine/platform/input.hpp"
#include "tests/app/play_test_support.hpp"

namespace {

using PlayTest::TempDir;

/// A world of the scene the game plays, with its own settings folder.
std::unique_ptr<Engine::World> MakeWorld(const TempDir& dir, const std::string& name) {
  App::Options o;
  o.headless = true;
  o.dataDir = dir.File(name);
  auto world = std::make_unique<Engine::World>(3);
  App::ConfigureServices(*world, o);
  world->Log().SetEcho(false);
  Engine::ContentReport report;
  EXPECT_TRUE(App::LoadPlayScene(*world, o, App::PlayScenePath(o), report)) << report.Text();
  return world;
}

TEST(DeterminismTest, TwoWorldsFedTheSameInputStayIdenticalForTenThousandPhysicsSteps) {
  TempDir dir("twins");
  std::unique_ptr<Engine::World> a = MakeWorld(dir, "a");
  std::unique_ptr<Engine::World> b = MakeWorld(dir, "b");
  App::Bot bot;
  // One physics step per frame, so the worlds are compared after every step.
  constexpr double kStep = 0.02;
  constexpr int kSteps = 10000;
  for (int step = 0; step < kSteps; ++step) {
    a->MakeCurrent();
    bot.BeforeFrame(*a);
    std::vector<Engine::PointerEvent> input = a->Get<Engine::Input>().PointerEvents();
    for (const Engine::PointerEvent& e : input) b->Get<Engine::Input>().PushPointer(e);
    a->MakeCurrent();
    a->Frame(kStep);
    b->MakeCurrent();
    b->Frame(kStep);
    ASSERT_EQ(a->FixedStepCount(), step + 1);
    ASSERT_EQ(b->FixedStepCount(), step + 1);
    ASSERT_EQ(App::HexHash(App::StateHash(*a)), App::HexHash(App::StateHash(*b)))
        << "step " << step + 1;
  }
  EXPECT_GT(a->Time().time(), 190) << "about 200 s of play";
}

TEST(DeterminismTest, TheStateHashSeesBodiesTheRandomStateAndTheClock) {
  TempDir dir("hash");
  std::unique_ptr<Engine::World> world = MakeWorld(dir, "w");
  world->Frames(3);
  uint64_t before = App::StateHash(*world);
  EXPECT_EQ(App::StateHash(*world), before) << "reading changes nothing";
  world->Random().NextUInt();
  uint64_t afterRandom = App::StateHash(*world);
  EXPECT_NE(afterRandom, before);
  world->Frame();
  EXPECT_NE(App::StateHash(*world), afterRandom);
}

}  // namespace
