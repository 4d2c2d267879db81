#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/demo.hpp"
#include "engine/platform/settings_store.hpp"
#include "framework/base_template/game_state.hpp"
#include "game/destruction/destructible_enemy.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_frame.hpp"
#include "tests/app/robustness_support.hpp"
#include "tests/app/scene_fixture.hpp"

namespace {

using Orvessa::Internal::BaseTemplate::ReservedStatesIndexes;
using RobustTest::Census;

/// A thousand levels of the game scene ended as the game's own operations end them: every
/// enemy kicked (ragdolls, debris, rewards, effects), a few frames of the wreck, then the win
/// through the level frame (or, every tenth level, the player's death), and the next level
/// through the game manager as the screens' buttons ask for it.
class LevelChainTest : public SceneTest::SceneFixture<> {
 protected:
  LevelChainTest() : SceneFixture(App::LoadGameScene, 5) { echoLog = false; }
  void SetUp() override {
    SceneFixture::SetUp();
    if (HasFatalFailure()) return;
    for (int i = 0; i < 10 && !InState(ReservedStatesIndexes::InGame); ++i) world->Frame();
    ASSERT_TRUE(InState(ReservedStatesIndexes::InGame));
  }
  static bool InState(ReservedStatesIndexes id) {
    return GameManager::CurrentStateEquals(static_cast<int>(id));
  }
  void KickEveryEnemy() {
    Level* level = LevelFrame::Instance().CurrentLevel();
    if (!level) return;
    for (DestructibleEnemy* enemy :
         level->GetGameObject().GetComponentsInChildren<DestructibleEnemy>()) {
      if (!InState(ReservedStatesIndexes::InGame)) return;  // the last tutorial kill won
      if (!enemy->Destroyed()) enemy->ExecuteInitialHit(enemy->GetTransform().Position());
    }
  }
  /// With no level left: what the game holds besides its levels.
  Census WithoutLevels() {
    for (Level* level : world->FindAll<Level>(true)) world->Destroy(level->GetGameObject());
    world->Frame();
    return Census::Take(*world);
  }
};

TEST_F(LevelChainTest, AThousandLevelsLeaveNoLevelRewardEffectProjectileTweenOrRoutineBehind) {
  const int kLevels =
      std::getenv("TK_CHAIN_LEVELS") ? std::atoi(std::getenv("TK_CHAIN_LEVELS")) : 1000;
  constexpr int kLossEvery = 10;
  constexpr int kMeasureEvery = 50;  // a loss
  constexpr int kWarmUp = 2;         // measurements before the pools have met their peak
  std::vector<Census> census;
  std::vector<double> levelAt, residentMiB;
  int wins = 0;
  size_t mostLevels = 0;
  for (int played = 1; played <= kLevels; ++played) {
    ASSERT_TRUE(InState(ReservedStatesIndexes::InGame)) << "level " << played;
    KickEveryEnemy();
    world->Frames(6);
    bool lose = played % kLossEvery == 0;
    bool measure = played % kMeasureEvery == 0;
    if (InState(ReservedStatesIndexes::InGame)) {
      if (lose)
        LevelFrame::Instance().OnPlayerDie();
      else
        LevelFrame::Instance().TriggerLevelPass();
    }
    world->Frame();
    bool won = InState(ReservedStatesIndexes::Win);
    ASSERT_TRUE(won || InState(ReservedStatesIndexes::Lose)) << "level " << played;
    wins += won;
    mostLevels = std::max(mostLevels, world->FindAll<Level>(true).size());
    ASSERT_TRUE(RobustTest::NonFiniteBodies(*world).empty()) << "level " << played;
    if (measure && !won) {
      world->Frames(90);  // the wreck settles, delayed returns come back, the screen is up
      census.push_back(WithoutLevels());
      levelAt.push_back(played);
      residentMiB.push_back(RobustTest::ResidentMiB());
    }
    GameManager::MyInstance()->SetGameState(ReservedStatesIndexes::InGame);
    world->Frame();
  }

  EXPECT_LE(mostLevels, 2u) << "the level frame keeps the played level and the one behind it";
  EXPECT_EQ(world->Get<Engine::SettingsStore>().GetInt(GameManager::kCurrentLevelKey, -1), wins);
  ASSERT_GT(census.size(), static_cast<size_t>(kWarmUp + 2));
  const Census& ref = census[kWarmUp];
  for (size_t i = kWarmUp; i < census.size(); ++i) {
    const Census& c = census[i];
    SCOPED_TRACE("after level " + std::to_string(static_cast<int>(levelAt[i])) + ": " + c.Text() +
                 "; first: " + ref.Text());
    EXPECT_EQ(c.levels, 0u);
    EXPECT_EQ(c.pooledOut, 0) << "every pooled instance went back";
    // Waiting pool instances are objects too: whatever the pools hold beyond the first
    // figure is their peak rising, not a leak.
    EXPECT_EQ(c.objects - static_cast<size_t>(c.pooled),
              ref.objects - static_cast<size_t>(ref.pooled));
    EXPECT_EQ(c.bodies, ref.bodies);
    EXPECT_EQ(c.colliders, ref.colliders);
    EXPECT_EQ(c.tweens, ref.tweens);
    EXPECT_EQ(c.sequences, ref.sequences);
    EXPECT_EQ(c.routines, ref.routines);
    EXPECT_EQ(c.scheduledCalls, ref.scheduledCalls);
  }
  EXPECT_LE(census.back().pooled, census[census.size() / 2].pooled + 20) << "pools stop growing";

  std::vector<double> x(levelAt.begin() + kWarmUp, levelAt.end());
  std::vector<double> y(residentMiB.begin() + kWarmUp, residentMiB.end());
  double slope = RobustTest::Slope(x, y) * 100;
  std::printf(
      "resident memory: %.1f MiB after level %d, %.1f MiB after level %d; slope %.3f MiB "
      "per 100 levels\n",
      y.front(), static_cast<int>(x.front()), y.back(), static_cast<int>(x.back()), slope);
  // Sanitizer builds keep freed memory in quarantine: their resident size says nothing.
  if (!RobustTest::kSanitized) {
    EXPECT_LT(slope, 0.5) << "memory grows with the levels played";
  }
}

}  // namespace
