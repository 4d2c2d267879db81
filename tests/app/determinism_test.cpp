/*
 * Runs two worlds on the same input and compares a hash of their state step by step, then checks
 * what that hash reacts to. A recorder system in each world appends one hash per physics step, so
 * equal indices in the two lists mean the same step. The bot looks only at the first world; its
 * pointer events are copied to the second before either runs its frame.
 */
#include <gtest/gtest.h>

#include "app/bot.hpp"
#include "app/state_hash.hpp"
#include "engine/platform/input.hpp"
#include "support/temp_dir.hpp"
#include "tests/app/play_test_support.hpp"

namespace {

using TestSupport::TempDir;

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

/// The state hash after every physics step of its world (slow motion gives a frame several).
struct StepHashes final : Engine::WorldSystem {
  explicit StepHashes(Engine::World& w) : world(w) {}
  int Priority() const override { return 1000000; }
  void PhysicsStep(float) override { hashes.push_back(App::StateHash(world)); }
  Engine::World& world;
  std::vector<uint64_t> hashes;
};

TEST(DeterminismTest, TwoWorldsFedTheSameInputStayIdenticalForTenThousandPhysicsSteps) {
  TempDir dir("twins");
  std::unique_ptr<Engine::World> a = MakeWorld(dir, "a");
  std::unique_ptr<Engine::World> b = MakeWorld(dir, "b");
  // Asking for the recorder before the first frame creates it in time to see step 1.
  StepHashes& stepsA = a->Get<StepHashes>();
  StepHashes& stepsB = b->Get<StepHashes>();
  App::Bot bot;
  constexpr size_t kSteps = 10000;
  while (stepsA.hashes.size() < kSteps) {
    a->MakeCurrent();
    bot.BeforeFrame(*a);
    std::vector<Engine::PointerEvent> input = a->Get<Engine::Input>().PointerEvents();
    for (const Engine::PointerEvent& e : input) b->Get<Engine::Input>().PushPointer(e);
    a->MakeCurrent();
    a->Frame();
    b->MakeCurrent();
    b->Frame();
    ASSERT_EQ(stepsA.hashes.size(), stepsB.hashes.size());
    // Compares up to the last eight steps, newest first: with 20 hashes `i` runs from 19 down to
    // 12, as 12 + 8 >= 20 holds and 11 + 8 does not. The size check before it keeps `i` valid in
    // both lists.
    for (size_t i = stepsA.hashes.size(); i-- > 0 && i + 8 >= stepsA.hashes.size();)
      ASSERT_EQ(App::HexHash(stepsA.hashes[i]), App::HexHash(stepsB.hashes[i])) << "step " << i + 1;
  }
  EXPECT_EQ(a->FixedStepCount(), static_cast<int64_t>(stepsA.hashes.size()));
  EXPECT_GT(a->Time().time(), 150) << "minutes of play";
}

TEST(DeterminismTest, TheStateHashSeesBodiesTheRandomStateAndTheClock) {
  TempDir dir("hash");
  std::unique_ptr<Engine::World> world = MakeWorld(dir, "w");
  world->Frames(3);
  uint64_t before = App::StateHash(*world);
  EXPECT_EQ(App::StateHash(*world), before) << "reading changes nothing";
  // Draws a number without running a frame, so only the random state has moved.
  world->Random().NextUInt();
  uint64_t afterRandom = App::StateHash(*world);
  EXPECT_NE(afterRandom, before);
  world->Frame();
  EXPECT_NE(App::StateHash(*world), afterRandom);
}

}  // namespace
