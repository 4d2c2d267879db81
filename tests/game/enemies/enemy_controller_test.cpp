/*
 * Checks what an enemy controller does when its enemy is killed, and how it varies the idle
 * animation while the enemy lives. Kills are made by hitting the destructible body directly, and
 * the results are read from the level double, the wall's collider and the controller's own flags.
 * The idle tests rely on random draws, so they use crowds or long runs and accept ranges rather
 * than exact values.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/physics/collider.hpp"
#include "game/destruction/gameplay_fixture.hpp"
#include "game/enemies/enemy_approach.hpp"

namespace GameplayTests {
namespace {

class EnemyControllerTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    MakePlayer({0, 0, -3});
  }
};

TEST_F(EnemyControllerTest, TheKillIsReportedInOrderProgressEventRewardAndCountThenTheWall) {
  W().BeginBatch();
  GameObject& wallRoot = Object("Wall", {0, 0, 5}, nullptr, 14);
  auto& hit = wallRoot.AddComponent<Engine::BoxCollider>();
  auto& wall = wallRoot.AddComponent<DestructibleWall>();
  Read(wall, R"({"hitCollider": {"object": "Wall", "component": "BoxCollider"}})");
  W().EndBatch();
  // Stored before the enemy is made, whose JSON names this template as its reward.
  W().Assets().Add(std::make_unique<Engine::FunctionTemplate>(
                       [](Engine::World& w, Engine::Transform* p) -> GameObject& {
                         return w.CreateObject("Coin", p);
                       }),
                   "rewards/coin");
  TestEnemy e = MakeEnemy("Guard", {1, 0, 0},
                          R"({"wallToEnable": "Wall", "rewardCollectable": "rewards/coin"})");
  Frame();
  // The collider is off once the enemy is set up, so the kill can be seen to turn it on.
  EXPECT_FALSE(hit.Enabled());
  std::vector<std::string> seen;
  // Adds the state at that moment to each entry, so a wall or death flag that changed too early
  // would show up as, say, "killed+wall".
  auto note = [&](const std::string& what) {
    seen.push_back(what + (hit.Enabled() ? "+wall" : "") + (e.controller->IsDead() ? "+dead" : ""));
  };
  e.controller->OnKilled.AddListener(Engine::Delegate<>::From([&] { note("killed"); }));
  level->onRecord = [&](const std::string& entry) {
    if (entry == "progress" || entry == "die") note(entry);
  };
  e.body->ExecuteInitialHit({1, 1, 0});
  // No frame runs between hit and check, so the whole chain happens inside the hit. The bare names
  // show that the wall and the dead flag both change after the last entry.
  EXPECT_THAT(seen, testing::ElementsAre("progress", "killed", "die"));
  EXPECT_TRUE(hit.Enabled());
  EXPECT_TRUE(e.controller->IsDead());
  ASSERT_EQ(level->deaths.size(), 1u);
  // The enemy's own position is reported, not the hit point (1, 1, 0).
  EXPECT_EQ(level->deaths[0].position, Vec3(1, 0, 0));
  EXPECT_EQ(level->deaths[0].reward, W().Assets().Find("rewards/coin"));
}

TEST_F(EnemyControllerTest, AKillWithoutRewardWallOrListenersStillCounts) {
  TestEnemy e = MakeEnemy("Enemy", {1, 0, 0});
  Frame();
  e.body->ExecuteInitialHit({1, 1, 0});
  ASSERT_EQ(level->deaths.size(), 1u);
  EXPECT_EQ(level->deaths[0].reward, nullptr);
  EXPECT_EQ(level->Count("progress"), 1);
}

TEST_F(EnemyControllerTest, FlagsAndTheAnimatorAreReadFromTheEnemy) {
  TestEnemy boss =
      MakeEnemy("Boss", {1, 0, 0}, R"({"isBoss": true, "canBeSecondHandKilled": true})");
  TestEnemy grunt = MakeEnemy("Grunt", {4, 0, 0});
  Frame();
  EXPECT_TRUE(boss.controller->IsBoss());
  EXPECT_TRUE(boss.controller->CanBeSecondHandKilled());
  EXPECT_FALSE(grunt.controller->IsBoss());
  EXPECT_FALSE(grunt.controller->CanBeSecondHandKilled());
  EXPECT_EQ(boss.controller->Animator(), boss.animator);
}

TEST_F(EnemyControllerTest, IdlesDrawEveryVariationAndComeFourToSevenWholeSecondsApart) {
  std::vector<TestEnemy> crowd;
  for (int i = 0; i < 40; ++i)
    crowd.push_back(MakeEnemy("Enemy" + std::to_string(i), {i * 2.0f, 0, 10}));
  // One enemy with so many variations that each pass shows as a change.
  TestEnemy timed = MakeEnemy("Timed", {0, 0, 20}, R"({"idleVariationsAnimations": 1000000})");
  Frame();
  std::set<int> values;
  for (TestEnemy& e : crowd) values.insert(e.animator->GetInteger(EnemyController::IdleVariation));
  // If the four values are equally likely, 40 enemies fail to show one of them only about 4 times
  // in 100,000.
  EXPECT_EQ(values, (std::set<int>{0, 1, 2, 3})) << "the first pass runs at once";
  // The pass of the first frame counts as the start of the first gap.
  std::vector<double> passes{W().Time().timeAsDouble()};
  int last = timed.animator->GetInteger(EnemyController::IdleVariation);
  while (W().Time().timeAsDouble() < 60) {
    Frame();
    int now = timed.animator->GetInteger(EnemyController::IdleVariation);
    if (now != last) passes.push_back(W().Time().timeAsDouble());
    last = now;
  }
  // Even at 7 s each, eight gaps fit into 60 s, and the first pass is counted too.
  ASSERT_GE(passes.size(), 8u);
  std::set<int> gaps;
  for (size_t i = 1; i < passes.size(); ++i) {
    double gap = passes[i] - passes[i - 1];
    EXPECT_NEAR(gap, std::round(gap), 1.5 / 60);
    gaps.insert(static_cast<int>(std::round(gap)));
  }
  for (int gap : gaps) {
    EXPECT_GE(gap, 4);
    EXPECT_LE(gap, 7);
  }
  // Three of the four possible lengths are enough, as a short run need not draw them all.
  EXPECT_GE(gaps.size(), 3u);
}

TEST_F(EnemyControllerTest, TheExtraIdleFiresOnlyWithARifleAndOnAboutOnePassInFive) {
  std::vector<TestEnemy> rifles, bare;
  for (int i = 0; i < 60; ++i) {
    rifles.push_back(
        MakeEnemy("Rifle" + std::to_string(i), {i * 2.0f, 0, 10}, R"({"hasRifle": true})"));
    bare.push_back(MakeEnemy("Bare" + std::to_string(i), {i * 2.0f, 0, 20}));
  }
  Frame();
  int fired = 0;
  for (TestEnemy& e : rifles) fired += e.animator->GetBool(EnemyController::ExtraIdle);
  for (TestEnemy& e : bare) EXPECT_FALSE(e.animator->GetBool(EnemyController::ExtraIdle));
  // One in five of 60 is 12 on average. The bounds accept 4 to 24, wide enough for chance but not
  // for none or half.
  EXPECT_GT(fired, 3);
  EXPECT_LT(fired, 25);
}

}  // namespace
}  // namespace GameplayTests
