/*
 * Loads the states, context properties, bindings and game manager from JSON files and plays one
 * level through to the start of the next. SetUp points the content loader at a folder and fills
 * it; the test loads the scene, runs two frames to reach InGame, sets Win and presses the win
 * screen's button. Its results show that references between files, and the listeners declared in
 * them, work together at run time.
 */
#include <gmock/gmock.h>

#include "engine/content/content_loader.hpp"
#include "engine/platform/analytics.hpp"
#include "framework/base_template/set_game_state_command.hpp"
#include "framework/data_bank/basic_types/data_types.hpp"
#include "framework/settings_folder.hpp"
#include "game/flow/game_manager.hpp"
#include "support/content_folder.hpp"
#include "support/world_fixture.hpp"
#include "tests/game/flow/flow_test_support.hpp"

using Engine::ProgressionStatus;

namespace {

/// The level flow's scene and assets as files, loaded by the content loader.
class GameSceneContentTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    settings.Attach(W());
    W().Get<Engine::ContentLoader>().SetRoot(content.Root());
    // The four files have the same content; what tells the states apart is their position in the
    // states manager's list.
    for (const char* name : {"menu", "in_game", "win", "lose"})
      content.Write(std::string("assets/states/") + name + ".json",
                    R"({"type": "ReservedGameState"})");
    content.Write("assets/context_ids.json",
                  R"({"type": "GameContextPropertiesCollection", "m_Properties": [
        {"m_id": "CurrentLevel", "m_type": "Int", "m_parsedValue": "0"},
        {"m_id": "StepsInLevel", "m_type": "Int", "m_parsedValue": "0"},
        {"m_id": "StepIndex", "m_type": "Int", "m_parsedValue": "0"},
        {"m_id": "Completion", "m_type": "Float", "m_parsedValue": "0"},
        {"m_id": "Stars", "m_type": "Int", "m_parsedValue": "0"}]})");
    // The order gives the ids used below: 0 is Menu, 1 is InGame, 2 is Win and 3 is Lose.
    // Reordering the list would make the bindings in the scene answer to other states.
    content.Write("assets/game_states.json", R"({"type": "GameStatesManager",
        "ReservedStates": ["assets/states/menu.json", "assets/states/in_game.json", "assets/states/win.json",
                           "assets/states/lose.json"],
        "PropertiesCollections": ["assets/context_ids.json"]})");
    // Starts at 0, so a later value of 5 must come from the scene's listener. The test finds the
    // asset by its name field, not by its path.
    content.Write("assets/speed_up_time_left.json",
                  R"({"type": "FloatData", "name": "SpeedUpTimeLeft", "m_editorValue": 0})");
    // The binding for state 2 has two kinds of listener: one calls a method on a component, the
    // other sets the Value of an asset to the fixed argument 5.
    content.Write("scenes/game.json", R"({"objects": [
        {"name": "GameManager", "components": [{"type": "GameManager", "StatesManager": "assets/game_states.json"}]},
        {"name": "Flow", "components": [
          {"type": "GameStateBinding", "StateId": 1,
           "m_onStateEnter": [{"target": "GameManager", "type": "GameManager", "method": "OnLevelStart"}]},
          {"type": "GameStateBinding", "StateId": 2,
           "m_onStateEnter": [{"target": "GameManager", "type": "GameManager", "method": "OnLevelWin"},
                              {"asset": "assets/speed_up_time_left.json", "method": "Value", "arg": 5}]},
          {"type": "GameStateBinding", "StateId": 3,
           "m_onStateEnter": [{"target": "GameManager", "type": "GameManager", "method": "OnLevelFail"}]}]},
        {"name": "WinScreen", "components": [{"type": "SetGameStateCommand", "stateIndex": 1}]}]})");
  }
  // Gives the status and level number of each event in order, so a test can compare the whole
  // history at once.
  std::vector<std::pair<ProgressionStatus, std::string>> Events() {
    return FlowTest::ProgressionEvents(W());
  }
  TestSupport::ContentFolder content;
  TestSupport::SettingsFolder settings;
};

TEST_F(GameSceneContentTest, LoadedSceneStartsInMenuThenPlaysAndAdvancesOnAWin) {
  Engine::ContentReport report;
  ASSERT_TRUE(W().Get<Engine::ContentLoader>().LoadScene("scenes/game.json", report))
      << report.Text();
  GameManager* manager = GameManager::MyInstance();
  ASSERT_NE(manager, nullptr);
  Frame();
  EXPECT_TRUE(GameManager::CurrentStateEquals(0));
  Frame();
  EXPECT_TRUE(GameManager::CurrentStateEquals(1));
  EXPECT_THAT(Events(),
              testing::ElementsAre(std::pair{ProgressionStatus::Start, std::string("0")}));

  // Entering Win runs both of its listeners, so the level is advanced before the button asks for
  // InGame. That is why the last Start below reports level 1 and not 0.
  manager->SetGameState(2);
  W().FindObject("WinScreen")
      ->GetComponent<Orvessa::Internal::BaseTemplate::SetGameStateCommand>()
      ->TriggerSetGameState();
  EXPECT_THAT(Events(),
              testing::ElementsAre(std::pair{ProgressionStatus::Start, std::string("0")},
                                   std::pair{ProgressionStatus::Complete, std::string("0")},
                                   std::pair{ProgressionStatus::Start, std::string("1")}));
  EXPECT_EQ(manager->Context()->GetInt("CurrentLevel"), 1);
  // Shows that the second listener ran as well, with the integer argument arriving as a float.
  EXPECT_EQ(Orvessa::Internal::DataBank::DataProvider<float>::GetValue("SpeedUpTimeLeft"), 5.0f);
}

}  // namespace
