/*
 * Plays the level flow frame by frame and checks how levels are built, chained, slid into place
 * and wiped, and what happens to cameras, time scale, timers and rewards around them. The
 * fixture's StartGame brings the flow into InGame, while WinAndContinue and LoseAndRetry lead to
 * the next start. A start after a win keeps the previous level and joins the new one to its end; a
 * start after a loss clears the holder and rebuilds at the origin. The boss's slow motion changes
 * the world's time scale and fixed step, which the next start has to restore.
 */
#include <gmock/gmock.h>

#include "engine/core/asset.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/tween/ease.hpp"
#include "framework/ui_manager/ui_behaviour.hpp"
#include "game/collectables/collectable.hpp"
#include "tests/game/flow/flow_fixture.hpp"

using Engine::ProgressionStatus;
using Engine::Vec3;
using FlowTest::SectionNames;
using testing::ElementsAre;

namespace {

class LevelFrameTest : public FlowTest::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    WriteDefaultSections();
  }
  float TimeScale() { return W().Time().timeScale(); }
  float StepLength() { return W().Time().fixedDeltaTime(); }
  /// Frames until the camera sequence has played `seconds` of its own time.
  void RunSequenceTo(double seconds) {
    // The frame limit ends the loop when the sequence stops before it reaches the requested time.
    for (int i = 0; i < 2000 && Flow().CamerasSeq().Elapsed() < seconds; ++i) Frame();
  }
};

// The lists are tutorials, ordinary sections and end sections. With no tutorials, level 0 is
// already an ordinary one.
const FlowTest::Lists kOrdinaryOnly{{}, {"A", "B"}, {"E"}};

TEST_F(LevelFrameTest, FirstStartWipesTheHolderBuildsAtTheOriginAndPlacesThePlayer) {
  StartGame(kOrdinaryOnly);
  ASSERT_TRUE(InState(1));
  Level* level = Current();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(W().FindObject("Levels/Old"), nullptr);
  ASSERT_EQ(Holder().ChildCount(), 1);
  EXPECT_EQ(&level->GetTransform(), Holder().GetChild(0));
  EXPECT_EQ(level->GetTransform().Position(), Vec3(0));
  EXPECT_EQ(Player().Position(), Vec3(0, 0, 2));
  EXPECT_THAT(SectionNames(*level), ElementsAre("A", "B", "E"));
  EXPECT_FALSE(level->EndLevelWhenAllEnemiesKilled());
  // A has 2 enemies, B has 3 and E has 1; the level's step count is the same sum.
  EXPECT_EQ(level->EnemiesCount(), 2 + 3 + 1);
  EXPECT_EQ(Steps(), 6);
  // A and B are 10 long, so B starts at 10 and E at 20; E adds 5, which puts the end at 25.
  EXPECT_EQ(level->LevelEndPosition(), Vec3(0, 0, 25));
  EXPECT_EQ(Flow().PreviousLevel(), nullptr);
  EXPECT_FALSE(Flow().FirstStart());
  // Built in place: nothing slides.
  RunFor(1.5);
  EXPECT_EQ(level->GetTransform().Position(), Vec3(0));
  EXPECT_EQ(level->GetTransform().Find("B")->Position(), Vec3(0, 0, 10));
  EXPECT_EQ(level->GetTransform().Find("E")->Position(), Vec3(0, 0, 20));
}

// The first level ends at z 25, so that is where the second belongs. It appears at 25 + 30 = 55
// and covers the 30 within a second, while the player stays where it was.
TEST_F(LevelFrameTest, AStartAfterAWinChainsTheLevelAndSlidesItIn) {
  StartGame(kOrdinaryOnly);
  Engine::Ref<Level> first(Current());
  Player().SetPosition(Vec3(1, 0, 24));
  WinAndContinue();
  Level* second = Current();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first.Get());
  EXPECT_EQ(Flow().PreviousLevel(), first.Get());
  EXPECT_EQ(Player().Position(), Vec3(1, 0, 24));
  EXPECT_EQ(Steps(), second->EnemiesCount());
  // Seen 30 ahead first, then gliding home with a quintic ease-in: slow at first.
  EXPECT_EQ(second->GetTransform().Position(), Vec3(0, 0, 55));
  // The time is measured because RunFor advances in whole frames and may not stop at exactly 0.5.
  // At 0.5 the quintic ease gives 0.03125, so the level has moved about 0.94, to roughly 54.06.
  double begin = W().Time().timeAsDouble();
  RunFor(0.5);
  double t = W().Time().timeAsDouble() - begin;
  float z = second->GetTransform().Position().z;
  EXPECT_GT(z, 53.0f);
  EXPECT_NEAR(z, 55 - 30 * Engine::EaseValue(Engine::Ease::InQuint, static_cast<float>(t)), 0.5f);
  RunFor(0.55);
  EXPECT_EQ(second->GetTransform().Position(), Vec3(0, 0, 25));
  EXPECT_EQ(second->LevelEndPosition(), Vec3(0, 0, 50));
  EXPECT_EQ(Player().Position(), Vec3(1, 0, 24));

  // The next one joins the second; the first goes.
  Engine::Ref<Level> secondRef(second);
  // The third start keeps the second level as the previous one and drops the first, so the holder
  // has two children. The extra frame lets the removal take effect before the reference is
  // checked.
  WinAndContinue();
  Frame();
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_EQ(Flow().PreviousLevel(), secondRef.Get());
  EXPECT_EQ(Holder().ChildCount(), 2);
  RunFor(1.1);
  EXPECT_EQ(Current()->GetTransform().Position(), Vec3(0, 0, 50));
  EXPECT_THAT(Events(), ElementsAre(std::pair{ProgressionStatus::Start, std::string("0")},
                                    std::pair{ProgressionStatus::Complete, std::string("0")},
                                    std::pair{ProgressionStatus::Start, std::string("1")},
                                    std::pair{ProgressionStatus::Complete, std::string("1")},
                                    std::pair{ProgressionStatus::Start, std::string("2")}));
}

// Level 1 uses T1, which is 8 long, so after the win T2 is chained at z 8. The loss removes both
// levels, and T2 is rebuilt at the origin with the level number still 2.
TEST_F(LevelFrameTest, AStartAfterALossWipesEveryLevelAndRebuildsTheSameOneAtTheOrigin) {
  StartGame({{"T0", "T1", "T2"}, {"A", "B"}, {"E"}}, 1);
  EXPECT_THAT(SectionNames(*Current()), ElementsAre("T1"));
  WinAndContinue();  // level 2: T2, chained behind T1
  RunFor(1.1);
  Engine::Ref<Level> played(Current()), behind(Flow().PreviousLevel());
  ASSERT_NE(behind.Get(), nullptr);
  EXPECT_EQ(played->GetTransform().Position(), Vec3(0, 0, 8));
  Player().SetPosition(Vec3(3, 0, 12));

  LoseAndRetry();
  Frame();
  EXPECT_EQ(played.Get(), nullptr);
  EXPECT_EQ(behind.Get(), nullptr);
  ASSERT_EQ(Holder().ChildCount(), 1);
  Level* rebuilt = Current();
  EXPECT_EQ(rebuilt->GetTransform().Position(), Vec3(0));
  EXPECT_THAT(SectionNames(*rebuilt), ElementsAre("T2"));
  EXPECT_EQ(Player().Position(), Vec3(0, 0, 2));
  // T2 has no enemies.
  EXPECT_EQ(Steps(), 0);
  // The loss asks for a wiping start; the retry has already used that up.
  EXPECT_FALSE(Flow().FirstStart());
  EXPECT_EQ(manager->CurrentLevel()->Value(), 2);
  EXPECT_EQ(StoredLevel(), 2);
  EXPECT_EQ(Events().back(), (std::pair{ProgressionStatus::Start, std::string("2")}));
  EXPECT_EQ(Events()[Events().size() - 2], (std::pair{ProgressionStatus::Fail, std::string("2")}));
}

// With three tutorials, levels 0 to 2 each take the entry at their own index, and from 3 on the
// level is composed of ordinary and end sections. Only the tutorials end when all enemies are
// killed.
TEST_F(LevelFrameTest, LevelsBelowTheTutorialCountAreTutorialsTheRestOrdinary) {
  struct Case {
    int level;
    std::vector<std::string> sections;
    bool tutorial;
    int steps;
  };
  for (const Case& c : {Case{0, {"T0"}, true, 1}, Case{2, {"T2"}, true, 0},
                        Case{3, {"A", "B", "E"}, false, 6}, Case{40, {"A", "B", "E"}, false, 6}}) {
    SCOPED_TRACE(c.level);
    NewWorld(1);
    StartGame({{"T0", "T1", "T2"}, {"A", "B"}, {"E"}}, c.level);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(SectionNames(*Current()), c.sections);
    EXPECT_EQ(Current()->EndLevelWhenAllEnemiesKilled(), c.tutorial);
    EXPECT_EQ(Steps(), c.steps);
  }
}

TEST_F(LevelFrameTest, ABossTargetedTwiceRestartsTheSlowMotionFromWhereItStands) {
  StartGame(kOrdinaryOnly);
  RunFor(2);  // the start's blend back to camera 0 is over
  Flow().OnBossStartHit();
  // Stops in the middle of the ramp, where weight, scale and step all lie strictly between their
  // start and end values. Only there can a jump caused by the second hit be seen.
  RunSequenceTo(0.25);
  float weight1 = Mixer().GetWeight(1), scale = TimeScale(), step = StepLength();
  EXPECT_GT(weight1, 0);
  EXPECT_LT(scale, 1);
  EXPECT_GT(scale, 0.3f);
  EXPECT_LT(step, 0.02f);
  EXPECT_GT(step, 0.006f);

  // The second hit has to drop the running sequence without resetting anything: the values stay
  // the same at first, and the next frame may only continue in the same direction.
  Flow().OnBossStartHit();
  EXPECT_EQ(Mixer().GetWeight(1), weight1);  // killed where it stood
  EXPECT_EQ(TimeScale(), scale);
  EXPECT_EQ(StepLength(), step);
  Frame();
  EXPECT_GE(Mixer().GetWeight(1), weight1);
  EXPECT_LE(TimeScale(), scale);
  EXPECT_LE(StepLength(), step);

  // For a slow motion of 2 s, a quarter ends at 0.5 and three quarters at 1.5, so 0.6 and 1.45
  // both lie in the held part. The step shrinks with the scale: 0.02 * 0.3 = 0.006.
  RunSequenceTo(0.6);  // down: 0.3 and 0.006 s after a quarter of the slow motion
  EXPECT_FLOAT_EQ(TimeScale(), 0.3f);
  EXPECT_FLOAT_EQ(StepLength(), 0.006f);
  RunSequenceTo(1.45);  // held until three quarters
  EXPECT_FLOAT_EQ(TimeScale(), 0.3f);
  RunSequenceTo(2.1);
  EXPECT_FALSE(Flow().CamerasSeq().IsActive());
  EXPECT_FLOAT_EQ(TimeScale(), 1);
  EXPECT_FLOAT_EQ(StepLength(), 0.02f);
  EXPECT_FLOAT_EQ(Mixer().GetWeight(0), 0);
  EXPECT_FLOAT_EQ(Mixer().GetWeight(1), 1);
  RunFor(3);  // the boss view stays until the next level start
  EXPECT_FLOAT_EQ(Mixer().GetWeight(1), 1);
}

TEST_F(LevelFrameTest, ALevelStartDuringTheSlowMotionRestoresTimeScaleAndStepLength) {
  // Every boss win lands inside the slow motion: the next level must not keep the short step.
  StartGame(kOrdinaryOnly);
  RunFor(2);
  float normalStep = StepLength();
  Flow().OnBossStartHit();
  RunSequenceTo(0.3);
  // Makes sure the win really interrupts the ramp; with the normal step already in place, the
  // checks after it would prove nothing.
  ASSERT_LT(StepLength(), normalStep);
  ASSERT_GT(StepLength(), 0.006f);
  WinAndContinue();
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_EQ(StepLength(), normalStep);
  RunFor(3);
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_EQ(StepLength(), normalStep);
  EXPECT_FLOAT_EQ(Mixer().GetWeight(0), 1);
  EXPECT_FLOAT_EQ(Mixer().GetWeight(1), 0);
  // Twice in one level: the step from before the first slow motion comes back.
  Flow().OnBossStartHit();
  // By now the step is down to 0.006. If the second hit recorded that as the normal step, the next
  // level would keep 0.006 instead of 0.02.
  RunSequenceTo(0.6);
  Flow().OnBossStartHit();
  RunSequenceTo(0.3);
  WinAndContinue();
  EXPECT_EQ(StepLength(), normalStep);
}

TEST_F(LevelFrameTest, AMissingLevelTemplateIsLoggedOnce) {
  ExpectErrors();
  levelTemplateField = "null";
  StartGame(kOrdinaryOnly);
  ASSERT_TRUE(InState(1));
  // Together with StartGame this makes four level starts without a template, for which one log
  // entry is expected.
  for (int i = 0; i < 3; ++i) WinAndContinue();
  EXPECT_EQ(Current(), nullptr);
  EXPECT_EQ(W().Log().CountContaining("levelTemplate is not set"), 1);
}

TEST_F(LevelFrameTest, PowerUpTimersRestartAtFiveCountDownInScaledTimeAndResetAtTheEnd) {
  BuildScene(kOrdinaryOnly);
  EXPECT_EQ(tornado->Value(), 0);  // cleared on creation, whatever the editor held
  EXPECT_EQ(speedUp->Value(), 0);
  Frames(2);

  Flow().ActivatePowerUp(PowerUps::Speedup);
  EXPECT_EQ(speedUp->Value(), 5);
  EXPECT_EQ(tornado->Value(), 0);
  Frame(1.0 / 60.0);
  EXPECT_FLOAT_EQ(speedUp->Value(), 5 - 1.0f / 60.0f);
  Flow().ActivatePowerUp(PowerUps::Speedup);
  EXPECT_EQ(speedUp->Value(), 5);  // a refill, not 10
  // At half scale a frame of 1/60 s takes only 0.5/60 off the timer, so the power-up lasts longer
  // in slow motion.
  W().Time().SetTimeScale(0.5f);
  Frame(1.0 / 60.0);
  EXPECT_FLOAT_EQ(speedUp->Value(), 5 - 0.5f / 60.0f);
  W().Time().SetTimeScale(1);

  Flow().ActivatePowerUp(PowerUps::Tornado);
  // A value outside the enum must leave the running tornado timer at 5.
  Flow().ActivatePowerUp(static_cast<PowerUps>(7));
  EXPECT_EQ(tornado->Value(), 5);
  // The speed-up timer has just under 5 left, so 5.2 s takes it past its end. It stops at the
  // first value at or below 0, which is why less than 0.1 below is accepted.
  RunFor(5.2);
  float left = speedUp->Value();
  EXPECT_LE(left, 0);
  EXPECT_GT(left, -0.1f);  // a little below 0, not clamped, and then left alone
  Frames(10);
  EXPECT_EQ(speedUp->Value(), left);

  Flow().ActivatePowerUp(PowerUps::Tornado);
  Flow().ActivatePowerUp(PowerUps::Speedup);
  manager->SetGameState(2);  // the end of the level clears both
  EXPECT_EQ(tornado->Value(), 0);
  EXPECT_EQ(speedUp->Value(), 0);
}

// The second death arrives when the state is already Lose and must not send another Fail.
TEST_F(LevelFrameTest, PlayerDeathRequestsLoseOnce) {
  StartGame(kOrdinaryOnly);
  Flow().OnPlayerDie();
  EXPECT_TRUE(InState(3));
  Flow().OnPlayerDie();  // a fall right after the last hit
  EXPECT_TRUE(InState(3));
  EXPECT_THAT(Events(), ElementsAre(std::pair{ProgressionStatus::Start, std::string("0")},
                                    std::pair{ProgressionStatus::Fail, std::string("0")}));
  // The loss sets the flag again, so the next start clears the holder and puts the player back.
  EXPECT_TRUE(Flow().FirstStart());
}

TEST_F(LevelFrameTest, LevelActiveHoldsExactlyInGame) {
  BuildScene(kOrdinaryOnly);
  EXPECT_FALSE(Flow().LevelActive());
  Frame();
  EXPECT_FALSE(Flow().LevelActive());  // Menu
  Frame();
  EXPECT_TRUE(Flow().LevelActive());
  manager->SetGameState(2);
  EXPECT_FALSE(Flow().LevelActive());
}

/// Stands in for a kicked enemy: reports its kill with an optional reward.
class RewardKillReporter : public Engine::Behaviour {
 public:
  // Not owned; null means that the kill drops nothing.
  const Engine::Template* reward = nullptr;
  void Kill() { LevelFrame::Instance().OnEnemyDie(GetTransform().Position(), reward); }
};

TEST_F(LevelFrameTest, AKilledEnemysRewardHangsUnderTheLevelAtItsWorldPosition) {
  // Builds the coin under whatever parent it is given, so the test can tell where the reward was
  // attached.
  auto& rewardTemplate = W().Assets().Create<Engine::FunctionTemplate>(
      "coin", [](Engine::World& w, Engine::Transform* parent) -> Engine::GameObject& {
        Engine::GameObject& coin = w.CreateObject("Coin", parent);
        coin.AddComponent<Collectable>();
        return coin;
      });
  StartGame(kOrdinaryOnly);
  // The level is still near z 55 here. If 40 were applied as a local position, the coin would land
  // near z 95 instead of at the enemy.
  WinAndContinue();  // the second level is still sliding in: world positions must hold
  Frame();
  Level* level = Current();
  // Each reported kill lowers the count by one, with or without a reward, even when the same
  // reporter is used twice.
  int before = level->EnemiesCount();
  Engine::GameObject& enemy = W().CreateObject("Enemy");
  enemy.GetTransform().SetPosition(Vec3(1, 2, 40));
  RewardKillReporter& reporter = enemy.AddComponent<RewardKillReporter>();
  reporter.reward = &rewardTemplate;
  reporter.Kill();
  EXPECT_EQ(level->EnemiesCount(), before - 1);
  Engine::Pool* pool = W().Get<Engine::ObjectPool>().FindPool(rewardTemplate);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->SpawnedCount(), 1);
  Engine::Transform* coin = level->GetTransform().Find("Coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->Position(), Vec3(1, 2, 40));
  EXPECT_TRUE(coin->GetGameObject().ActiveInHierarchy());

  reporter.reward = nullptr;  // no drop: still a kill
  reporter.Kill();
  EXPECT_EQ(level->EnemiesCount(), before - 2);
  EXPECT_EQ(pool->SpawnedCount(), 1);

  // The reward goes with its level, two starts later.
  Engine::Ref<Engine::GameObject> coinRef(&coin->GetGameObject());
  // The coin hangs under the second level. This start makes that level the previous one, the
  // following start removes it, and the coin goes with it.
  WinAndContinue();
  WinAndContinue();
  Frame();
  EXPECT_EQ(coinRef.Get(), nullptr);
}

}  // namespace

namespace {

/// Stands in for the tutorial hint panel: counts the requests to hide.
class HintPanel : public Orvessa::Internal::UIManager::UIBehaviour {
 public:
  int hides = 0;
  void Hide() override { ++hides; }
};

// The panel is optional: the first call runs with the field unset and must do nothing. The panel
// object is created before the field is read, because the field refers to it by the name "Hint".
TEST_F(LevelFrameTest, TheFirstStepHidesTheTutorialHintWhenThereIsOne) {
  StartGame(kOrdinaryOnly);
  Flow().HideTutorial();  // none set: nothing happens
  HintPanel& panel = W().CreateObject("Hint").AddComponent<HintPanel>();
  TestSupport::FakeLoadContext local(W(), report);
  ASSERT_TRUE(TestSupport::ReadFields(Flow(), R"({"tutorialBehaviour": "Hint"})", local));
  Flow().HideTutorial();
  EXPECT_EQ(panel.hides, 1);
}

}  // namespace
