#include <gmock/gmock.h>

#include "engine/content/content_validation.hpp"
#include "tests/game/flow/flow_fixture.hpp"

using Engine::ProgressionStatus;
using Engine::Vec3;
using testing::ElementsAre;

namespace {

const std::filesystem::path kContent =
    std::filesystem::path(TK_SOURCE_DIR) / "tests/game/flow/data/content";

/// Stands in for a kicked enemy: reports its kill without a reward.
class KillReporter : public Engine::Behaviour {
 public:
  void Kill() { LevelFrame::Instance().OnEnemyDie(GetTransform().Position(), nullptr); }
};

/// The level flow's own scene and templates, loaded from their files and played headless.
class LevelFlowSceneTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    settings.Attach(W());
    W().Get<Engine::ContentLoader>().SetRoot(kContent);
  }
  void Load() {
    Engine::ContentReport report;
    ASSERT_TRUE(W().Get<Engine::ContentLoader>().LoadScene("scenes/level_flow.json", report))
        << report.Text();
    manager = GameManager::MyInstance();
    ASSERT_NE(manager, nullptr);
  }
  LevelFrame& Flow() { return *W().FindObject("LevelFrame")->GetComponent<LevelFrame>(); }
  Engine::Transform& Player() { return W().FindObject("Player")->GetTransform(); }
  bool InState(int id) { return GameManager::CurrentStateEquals(id); }
  int Steps() { return manager->Context()->GetInt("StepsInLevel"); }
  void Press(const char* screen) {
    W().FindObject(screen)
        ->GetComponent<Orvessa::Internal::BaseTemplate::SetGameStateCommand>()
        ->TriggerSetGameState();
  }
  std::vector<std::pair<ProgressionStatus, std::string>> Events() {
    return FlowTest::ProgressionEvents(W());
  }
  int StoredLevel() { return FlowTest::StoredLevel(W(), settings.Path()); }

  TestSupport::SettingsFolder settings;
  GameManager* manager = nullptr;
};

TEST_F(LevelFlowSceneTest, PlaysMenuInGameWinChainedLoseAndAWipedRestart) {
  Load();
  Frame();
  EXPECT_TRUE(InState(0));
  Frame();
  ASSERT_TRUE(InState(1));

  // Level 0: the one tutorial section, the player on the spawn pivot.
  Level* tutorial = Flow().CurrentLevel();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_THAT(FlowTest::SectionNames(*tutorial), ElementsAre("TutorialKick"));
  EXPECT_EQ(Player().Position(), Vec3(0, 1, 1.5f));
  EXPECT_EQ(Steps(), 1);

  // Its one enemy is kicked: the last kill passes the tutorial.
  Engine::Transform* enemy = tutorial->GetTransform().Find("TutorialKick/Enemy");
  ASSERT_NE(enemy, nullptr);
  enemy->GetGameObject().AddComponent<KillReporter>().Kill();
  EXPECT_TRUE(InState(2));
  EXPECT_EQ(StoredLevel(), 1);

  // Next level: ordinary, chained at the tutorial's end while the player stays where it is.
  Player().SetPosition(Vec3(0, 1, 11));
  Press("WinScreen");
  ASSERT_TRUE(InState(1));
  Level* chained = Flow().CurrentLevel();
  ASSERT_NE(chained, tutorial);
  EXPECT_EQ(Flow().PreviousLevel(), tutorial);
  EXPECT_THAT(FlowTest::SectionNames(*chained),
              ElementsAre("StreetOpen", "StreetMiddle", "StreetEnd"));
  EXPECT_EQ(Steps(), 2 + 3 + 1);  // the inactive reserve does not count
  EXPECT_EQ(chained->GetTransform().Position(), Vec3(0, 0, 42));
  RunFor(1.1);
  EXPECT_EQ(chained->GetTransform().Position(), Vec3(0, 0, 12));
  EXPECT_EQ(Player().Position(), Vec3(0, 1, 11));

  // The player falls off: Lose keeps the level number; the retry wipes and rebuilds.
  Flow().OnPlayerDie();
  EXPECT_TRUE(InState(3));
  EXPECT_EQ(StoredLevel(), 1);
  Press("LoseScreen");
  Frame();
  Engine::Transform& holder = W().FindObject("Levels")->GetTransform();
  ASSERT_EQ(holder.ChildCount(), 1);
  Level* rebuilt = Flow().CurrentLevel();
  EXPECT_EQ(rebuilt->GetTransform().Position(), Vec3(0));
  EXPECT_THAT(FlowTest::SectionNames(*rebuilt),
              ElementsAre("StreetOpen", "StreetMiddle", "StreetEnd"));
  EXPECT_EQ(Player().Position(), Vec3(0, 1, 1.5f));
  EXPECT_EQ(Steps(), 6);

  // The player's trigger volume reaches the end section's trigger: Win, the number saved.
  Engine::Transform* end = rebuilt->GetTransform().Find("StreetEnd");
  ASSERT_NE(end, nullptr);
  Player().SetPosition(end->Position() + Vec3(0, 1, 5));
  Frames(3);
  EXPECT_TRUE(InState(2));
  EXPECT_EQ(StoredLevel(), 2);
  EXPECT_EQ(manager->Context()->GetInt("CurrentLevel"), 2);

  EXPECT_THAT(Events(), ElementsAre(std::pair{ProgressionStatus::Start, std::string("0")},
                                    std::pair{ProgressionStatus::Complete, std::string("0")},
                                    std::pair{ProgressionStatus::Start, std::string("1")},
                                    std::pair{ProgressionStatus::Fail, std::string("1")},
                                    std::pair{ProgressionStatus::Start, std::string("1")},
                                    std::pair{ProgressionStatus::Complete, std::string("1")}));
}

TEST_F(LevelFlowSceneTest, TheSceneAndItsTemplatesValidate) {
  Engine::ContentReport report;
  EXPECT_GT(Engine::ValidateContentFolder(kContent, report), 0);
  EXPECT_TRUE(report.Ok()) << report.Text();
}

}  // namespace
