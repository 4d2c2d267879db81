/*
 * Drives the game manager through its states in a world built by hand and checks the level number
 * and the progression events that result. LoadScene creates the states, the manager and the
 * bindings that call its level handlers; StartUp then runs two frames, which leads through Menu
 * into InGame. From there a test sets Win or Lose and presses the win screen's button to start the
 * next level. The level number is observed in three places that have to agree: the settings store,
 * the context and the manager itself.
 */
#include <gmock/gmock.h>

#include "engine/platform/analytics.hpp"
#include "engine/platform/settings_store.hpp"
#include "framework/base_template/set_game_state_command.hpp"
#include "framework/settings_folder.hpp"
#include "game/flow/game_manager.hpp"
#include "support/content_support.hpp"
#include "support/world_fixture.hpp"
#include "tests/game/flow/flow_test_support.hpp"

using namespace Orvessa::Internal::BaseTemplate;
using Engine::ProgressionStatus;

namespace {

/// The game's start-up scene as content describes it: the states manager with Menu, InGame,
/// Win and Lose and the five context ids, the game manager, the state bindings of the level
/// flow and a win screen button that asks for InGame again.
class GameManagerTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    folder.Attach(W());
  }

  void LoadScene() {
    ctx = std::make_unique<TestSupport::FakeLoadContext>(W(), report, "scenes/game.json");
    using TestSupport::LoadAsset;
    FlowTest::LoadGameStates(W(), *ctx, 0);
    W().BeginBatch();
    using TestSupport::LoadComponent;
    LoadComponent(W().CreateObject("Manager"), "GameManager", R"({"StatesManager": "states"})",
                  *ctx);
    // Binds one state id to one handler of the manager. The ids are positions in the states
    // manager's list: 1 is InGame, 2 is Win and 3 is Lose.
    auto binding = [&](int state, const char* handler) {
      LoadComponent(
          W().CreateObject(std::string("On") + handler), "GameStateBinding",
          R"({"StateId": )" + std::to_string(state) +
              R"(, "m_onStateEnter": [{"target": "Manager", "type": "GameManager", "method": ")" +
              handler + R"("}]})",
          *ctx);
    };
    binding(1, "OnLevelStart");
    binding(2, "OnLevelWin");
    binding(3, "OnLevelFail");
    LoadComponent(W().CreateObject("WinScreen"), "SetGameStateCommand", R"({"stateIndex": 1})",
                  *ctx);
    W().EndBatch();
    ASSERT_TRUE(report.Ok()) << report.Text();
    manager = GameManager::MyInstance();
    ASSERT_NE(manager, nullptr);
  }
  /// Start-up: Menu in the first frame, InGame in the second.
  void StartUp() {
    LoadScene();
    Frames(2);
  }
  // Returns the events in the order they were sent, and checks in passing that each carries a
  // score of 0.
  std::vector<std::pair<ProgressionStatus, std::string>> Events() {
    std::vector<std::pair<ProgressionStatus, std::string>> out;
    for (const auto& e : W().Get<Engine::Analytics>().Events()) {
      EXPECT_EQ(e.score, 0);
      out.emplace_back(e.status, e.progression);
    }
    return out;
  }
  int StoredLevel() { return FlowTest::StoredLevel(W(), folder.Path()); }
  int ContextLevel() { return manager->Context()->GetInt("CurrentLevel"); }
  void PressNextLevel() {
    W().FindObject("WinScreen")->GetComponent<SetGameStateCommand>()->TriggerSetGameState();
  }

  // Belongs to the fixture and not to the world, so a level stored in one world can be read by the
  // next one.
  TestSupport::SettingsFolder folder;
  Engine::ContentReport report;
  std::unique_ptr<TestSupport::FakeLoadContext> ctx;
  // Points into the current world. After world_.reset() it is stale until LoadScene sets it again.
  GameManager* manager = nullptr;
};

TEST_F(GameManagerTest, FreshInstallGoesFromMenuToInGameAndReportsLevelZero) {
  LoadScene();
  EXPECT_FALSE(manager->CurrentLevel().has_value());
  EXPECT_EQ(manager->CurrentGameState(), nullptr);
  // No state has the index 100, so the lookup finds none, which equals a current state that is not
  // set yet.
  EXPECT_TRUE(GameManager::CurrentStateEquals(100));  // both none

  Frame();
  EXPECT_TRUE(GameManager::CurrentStateEquals(0));
  EXPECT_FALSE(GameManager::CurrentStateEquals(1));
  EXPECT_FALSE(manager->CurrentLevel().has_value());
  EXPECT_EQ(ContextLevel(), 0);
  EXPECT_TRUE(Events().empty());

  Frame();
  EXPECT_TRUE(GameManager::CurrentStateEquals(1));
  ASSERT_TRUE(manager->CurrentLevel().has_value());
  EXPECT_EQ(manager->CurrentLevel()->Value(), 0);
  EXPECT_EQ(ContextLevel(), 0);
  EXPECT_THAT(Events(),
              testing::ElementsAre(std::pair{ProgressionStatus::Start, std::string("0")}));

  // Staying in InGame must not report the start again.
  Frames(10);
  EXPECT_EQ(Events().size(), 1u);
  EXPECT_TRUE(GameManager::CurrentStateEquals(1));
}

// Starting from level 4, a win reports Complete for 4 and then stores 5; a loss reports Fail for 4
// and stores 4. The event carries the number that was played, and the next Start carries the
// stored one.
TEST_F(GameManagerTest, WinAdvancesAndSavesTheLevelFailKeepsIt) {
  struct Case {
    ReservedStatesIndexes end;
    ProgressionStatus status;
    int levelAfter;
  };
  for (Case c : {Case{ReservedStatesIndexes::Win, ProgressionStatus::Complete, 5},
                 Case{ReservedStatesIndexes::Lose, ProgressionStatus::Fail, 4}}) {
    SCOPED_TRACE(static_cast<int>(c.end));
    // Resetting first destroys the old world before the new one is constructed; a plain assignment
    // would construct the new one while the old still exists.
    world_.reset();
    world_ = std::make_unique<Engine::World>();
    // The folder still holds the previous case's result, so 4 is written before the scene starts
    // and reads it.
    folder.Attach(W()).SetInt("CurrentLevel", 4);
    StartUp();
    EXPECT_EQ(ContextLevel(), 4);
    manager->SetGameState(c.end);
    EXPECT_THAT(Events(),
                testing::ElementsAre(std::pair{ProgressionStatus::Start, std::string("4")},
                                     std::pair{c.status, std::string("4")}));
    EXPECT_EQ(StoredLevel(), c.levelAfter);
    EXPECT_EQ(ContextLevel(), c.levelAfter);
    EXPECT_EQ(manager->CurrentLevel()->Value(), c.levelAfter);
    PressNextLevel();
    EXPECT_EQ(Events().size(), 3u);
    EXPECT_EQ(Events().back(), (std::pair{ProgressionStatus::Start, std::to_string(c.levelAfter)}));
  }
}

// Two wins take the stored level from 0 to 1 to 2. The second world's analytics start out empty,
// so its only event is the start of level 2.
TEST_F(GameManagerTest, TheLevelNumberSurvivesANewRun) {
  StartUp();
  manager->SetGameState(ReservedStatesIndexes::Win);
  PressNextLevel();
  manager->SetGameState(ReservedStatesIndexes::Win);
  EXPECT_EQ(StoredLevel(), 2);
  // The next run: a new world, a new store on the same folder.
  world_.reset();
  world_ = std::make_unique<Engine::World>();
  folder.Attach(W());
  StartUp();
  EXPECT_EQ(ContextLevel(), 2);
  EXPECT_THAT(Events(),
              testing::ElementsAre(std::pair{ProgressionStatus::Start, std::string("2")}));
}

// No frame runs after LoadScene, so the manager has no current level yet and the context was
// declared with 0. The reported 7 can only come from the store.
TEST_F(GameManagerTest, HandlersBeforeTheStartRoutineReadTheStore) {
  folder.Attach(W()).SetInt("CurrentLevel", 7);
  LoadScene();
  manager->OnLevelFail();
  EXPECT_THAT(Events(), testing::ElementsAre(std::pair{ProgressionStatus::Fail, std::string("7")}));
}

// Without a manager the answer is false even though no state is set, unlike a loaded manager that
// is asked for an unknown state.
TEST_F(GameManagerTest, WithoutAGameManagerInstanceChecksAreFalse) {
  EXPECT_EQ(GameManager::MyInstance(), nullptr);
  EXPECT_FALSE(GameManager::CurrentStateEquals(1));
}

// A manager of the base class raises an error instead of being treated as absent.
TEST_F(GameManagerTest, AManagerOfAnotherClassIsAnError) {
  W().CreateObject("Base").AddComponent<GameManagerBase>().StatesManager =
      &W().Assets().Create<GameStatesManager>("states");
  EXPECT_THROW(GameManager::MyInstance(), std::logic_error);
}

// The lookup has to follow the current world and forget a destroyed manager, so a result kept from
// an earlier call must not leak into another world or outlive its object.
TEST_F(GameManagerTest, EachWorldsManagerIsCheckedOnItsOwn) {
  LoadScene();
  GameManager& first = *manager;
  EXPECT_EQ(GameManager::MyInstance(), &first);
  {
    // Becomes the current world for this block; when it ends, the first world's manager is found
    // again.
    Engine::World other(2);
    EXPECT_EQ(GameManager::MyInstance(), nullptr);
    other.CreateObject("Base").AddComponent<GameManagerBase>().StatesManager =
        &other.Assets().Create<GameStatesManager>("states");
    EXPECT_THROW(GameManager::MyInstance(), std::logic_error);
  }
  EXPECT_EQ(GameManager::MyInstance(), &first);
  W().Destroy(first.GetGameObject());
  Frame();
  auto& second = W().CreateObject("Second").AddComponent<GameManager>();
  second.StatesManager = &W().Assets().Create<GameStatesManager>("other states");
  EXPECT_EQ(GameManager::MyInstance(), &second);
}

}  // namespace
