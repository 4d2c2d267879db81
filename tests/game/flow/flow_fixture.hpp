#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/camera_mixer.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/content/registration.hpp"
#include "engine/core/transform.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/settings_store.hpp"
#include "framework/base_template/game_context_base.hpp"
#include "framework/base_template/set_game_state_command.hpp"
#include "framework/data_bank/basic_types/data_types.hpp"
#include "framework/settings_folder.hpp"
#include "game/destruction/destructible_enemy.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level.hpp"
#include "game/flow/level_frame.hpp"
#include "game/flow/section.hpp"
#include "game/player/player_controller.hpp"
#include "support/content_folder.hpp"
#include "support/content_support.hpp"
#include "support/world_fixture.hpp"
#include "tests/game/flow/flow_test_support.hpp"

namespace FlowTest {

/// One section template: a run of `length` along +z with its end pivot there, `enemies`
/// enemy bodies on active objects (and `hiddenEnemies` on inactive ones). An end section
/// has a trigger box over its end and two blockers.
struct SectionSpec {
  std::string name;
  float length = 10;
  int enemies = 0;
  bool canBeFirst = false;
  bool end = false;
  int hiddenEnemies = 0;
  int minLevel = 0;
  int maxLevel = -1;  ///< negative: left out of the template
};

inline std::string SectionJson(const SectionSpec& s) {
  std::string children = R"({"name": "End", "position": [0, 0, )" + std::to_string(s.length) + "]}";
  for (int i = 0; i < s.enemies + s.hiddenEnemies; ++i)
    children += R"(, {"name": "Enemy)" + std::to_string(i) + R"(", "position": [0, 0, )" +
                std::to_string(1 + i) + "]" + (i >= s.enemies ? R"(, "active": false)" : "") +
                R"(, "components": [{"type": "EnemyController"}, {"type": "DestructibleEnemy"}]})";
  std::string components;
  std::string range;
  if (s.minLevel > 0) range += R"(, "minLevel": )" + std::to_string(s.minLevel);
  if (s.maxLevel >= 0) range += R"(, "maxLevel": )" + std::to_string(s.maxLevel);
  if (s.end) {
    components = R"({"type": "SectionEndLevel", "endPivot": "End", "canBeFirst": )" +
                 std::string(s.canBeFirst ? "true" : "false") + range +
                 R"(, "levelPassBlockers": ["Blocker0", "Blocker1"]},
                   {"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 2], "center": [0, 2, )" +
                 std::to_string(s.length - 1) + "]}";
    children += R"(, {"name": "Blocker0"}, {"name": "Blocker1"})";
  } else {
    components = R"({"type": "Section", "endPivot": "End", "canBeFirst": )" +
                 std::string(s.canBeFirst ? "true" : "false") + range + "}";
  }
  return R"({"name": ")" + s.name + R"(", "layer": 16, "components": [)" + components +
         R"(], "children": [)" + children + "]}";
}

/// Names of the level's sections in track order.
inline std::vector<std::string> SectionNames(const Level& level) {
  std::vector<std::string> names;
  for (Engine::Transform* child : level.GetTransform().Children())
    if (child->GetGameObject().GetComponent<Section>())
      names.push_back(child->GetGameObject().Name());
  return names;
}

/// The template lists of the level frame, by section name.
struct Lists {
  std::vector<std::string> tutorial;
  std::vector<std::string> sections;
  std::vector<std::string> ends;
};

/// A game scene built in code around content templates: the game manager with Menu, InGame,
/// Win and Lose, the level flow's bindings (InGame: analytics start, `StartLevel`; Win:
/// analytics complete, `OnLevelEnded`; Lose: analytics fail, `OnLevelEnded`, `OnLevelLost`),
/// screens that ask for InGame again, the level frame, its level holder, cameras, timers
/// and a bare player. No stand-in: the gameplay code reads this level frame's own port.
class FlowFixture : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Attach();
  }

  /// A new world with `seed`, as a new run of the game; the content folder stays.
  void NewWorld(uint64_t seed) {
    ctx.reset();
    world_.reset();
    world_ = std::make_unique<Engine::World>(seed);
    Attach();
  }

  /// Writes the section templates; their file is "templates/<name>.json".
  void WriteSections(const std::vector<SectionSpec>& sections) {
    for (const SectionSpec& s : sections)
      content.Write("templates/" + s.name + ".json", SectionJson(s));
  }

  /// The default track: tutorial sections T0..T2 (1, 2 and 0 enemies), ordinary sections A
  /// (may be first, 2 enemies) and B (3 enemies), end section E (1 enemy).
  void WriteDefaultSections() {
    WriteSections({{"T0", 8, 1},
                   {"T1", 8, 2},
                   {"T2", 8, 0},
                   {"A", 10, 2, true},
                   {"B", 10, 3},
                   {"E", 5, 1, false, true}});
  }

  /// Builds the scene; nothing has woken into a state yet (Menu comes in the first frame).
  void BuildScene(const Lists& lists) {
    using TestSupport::LoadAsset;
    using TestSupport::LoadComponent;
    Engine::ContentLoader& loader = W().Get<Engine::ContentLoader>();
    content.Write("templates/level.json", R"({"name": "Level", "components": [
        {"type": "Level", "playerSpawnPivot": "Spawn"}],
        "children": [{"name": "Spawn", "position": [0, 0, 2]}]})");
    auto load = [&](const std::vector<std::string>& names) {
      std::string json = "[";
      for (const std::string& n : names) {
        // "code/..." names a template made in code and already in the asset store.
        bool made = n.rfind("code/", 0) == 0;
        std::string path = made ? n : "templates/" + n + ".json";
        if (!made) {
          EXPECT_NE(loader.LoadTemplate(path, report), nullptr) << path;
        }
        json += (json.size() > 1 ? ", \"" : "\"") + path + "\"";
      }
      return json + "]";
    };
    std::string tutorial = load(lists.tutorial), sections = load(lists.sections),
                ends = load(lists.ends);
    load({"level"});

    FlowTest::LoadGameStates(W(), *ctx, -1);
    // Editor values other than 0 show that the level frame clears the timers on creation.
    tornado = static_cast<Orvessa::Internal::DataBank::BasicTypes::FloatData*>(LoadAsset(
        W(), "FloatData", "timers/tornado", "TornadoTimeLeft", R"({"m_editorValue": 3})", *ctx));
    speedUp = static_cast<Orvessa::Internal::DataBank::BasicTypes::FloatData*>(LoadAsset(
        W(), "FloatData", "timers/speed_up", "SpeedUpTimeLeft", R"({"m_editorValue": 3})", *ctx));

    W().BeginBatch();
    Engine::GameObject& managerObject = W().CreateObject("GameManager");
    Engine::GameObject& flow = W().CreateObject("Flow");
    Engine::GameObject& holder = W().CreateObject("Levels");
    W().CreateObject("Old", &holder.GetTransform());  // left from an earlier run: wiped
    Engine::GameObject& player = W().CreateObject("Player");
    player.GetTransform().SetPosition(Engine::Vec3(5, 0, -7));
    player.AddComponent<PlayerController>();
    Engine::GameObject& cameras = W().CreateObject("Cameras");
    Engine::GameObject& cam0 = W().CreateObject("Play", &cameras.GetTransform());
    Engine::GameObject& cam1 = W().CreateObject("Boss", &cameras.GetTransform());
    Engine::GameObject& frameObject = W().CreateObject("LevelFrame");
    Engine::GameObject& winScreen = W().CreateObject("WinScreen");
    Engine::GameObject& loseScreen = W().CreateObject("LoseScreen");

    LoadComponent(managerObject, "GameManager", R"({"StatesManager": "states"})", *ctx);
    LoadComponent(cam0, "VirtualCamera", "{}", *ctx);
    LoadComponent(cam1, "VirtualCamera", "{}", *ctx);
    LoadComponent(cameras, "CameraMixer", R"({"weights": [1, 0]})", *ctx);
    LoadComponent(frameObject, "LevelFrame",
                  R"({"playerController": "Player", "mixingCamera": "Cameras",
                      "inGameCamera": "Cameras/Play", "levelsHolder": "Levels",
                      "levelTemplate": )" +
                      levelTemplateField + R"(,
                      "tutorialSectionsTemplates": )" +
                      tutorial + R"(, "sectionsTemplates": )" + sections +
                      R"(, "endSectionsTemplates": )" + ends + R"(,
                      "powerupTornadoTimeLeft": "timers/tornado",
                      "powerupSpeedUpTimeLeft": "timers/speed_up"})",
                  *ctx);
    auto bind = [&](int state, std::vector<std::pair<const char*, const char*>> calls) {
      std::string json = R"({"StateId": )" + std::to_string(state) + R"(, "m_onStateEnter": [)";
      for (size_t i = 0; i < calls.size(); ++i)
        json += std::string(i ? ", " : "") + R"({"target": ")" + calls[i].first +
                R"(", "type": ")" + calls[i].first + R"(", "method": ")" + calls[i].second + "\"}";
      LoadComponent(flow, "GameStateBinding", json + "]}", *ctx);
    };
    // The objects are named after their components, so one name serves as target and type.
    bind(1, {{"GameManager", "OnLevelStart"}, {"LevelFrame", "StartLevel"}});
    bind(2, {{"GameManager", "OnLevelWin"}, {"LevelFrame", "OnLevelEnded"}});
    bind(3, {{"GameManager", "OnLevelFail"},
             {"LevelFrame", "OnLevelEnded"},
             {"LevelFrame", "OnLevelLost"}});
    LoadComponent(winScreen, "SetGameStateCommand", R"({"stateIndex": 1})", *ctx);
    LoadComponent(loseScreen, "SetGameStateCommand", R"({"stateIndex": 1})", *ctx);
    W().EndBatch();
    ASSERT_TRUE(report.Ok()) << report.Text();
    manager = GameManager::MyInstance();
    ASSERT_NE(manager, nullptr);
  }

  /// The level frame's `levelTemplate` as JSON.
  std::string levelTemplateField = "\"templates/level.json\"";

  /// The default scene, played into InGame (Menu in the first frame, InGame in the second).
  void StartGame(const Lists& lists = {{"T0", "T1", "T2"}, {"A", "B"}, {"E"}}, int level = 0) {
    StoreLevel(level);
    BuildScene(lists);
    Frames(2);
  }
  void StoreLevel(int level) { W().Get<Engine::SettingsStore>().SetInt("CurrentLevel", level); }

  LevelFrame& Flow() { return *W().FindObject("LevelFrame")->GetComponent<LevelFrame>(); }
  Level* Current() { return Flow().CurrentLevel(); }
  Engine::Transform& Holder() { return W().FindObject("Levels")->GetTransform(); }
  Engine::Transform& Player() { return W().FindObject("Player")->GetTransform(); }
  Engine::CameraMixer& Mixer() {
    return *W().FindObject("Cameras")->GetComponent<Engine::CameraMixer>();
  }
  int Steps() { return manager->Context()->GetInt("StepsInLevel"); }
  bool InState(int id) { return GameManager::CurrentStateEquals(id); }
  void Press(const char* screen) {
    W().FindObject(screen)
        ->GetComponent<Orvessa::Internal::BaseTemplate::SetGameStateCommand>()
        ->TriggerSetGameState();
  }
  /// Win, then the win screen's button: the next level, chained.
  void WinAndContinue() {
    manager->SetGameState(2);
    Press("WinScreen");
  }
  /// Lose, then the lose screen's button: the same level, rebuilt.
  void LoseAndRetry() {
    manager->SetGameState(3);
    Press("LoseScreen");
  }
  std::vector<std::pair<Engine::ProgressionStatus, std::string>> Events() {
    return FlowTest::ProgressionEvents(W());
  }
  int StoredLevel() { return FlowTest::StoredLevel(W(), settings.Path()); }

  TestSupport::ContentFolder content;
  TestSupport::SettingsFolder settings;
  Engine::ContentReport report;
  std::unique_ptr<TestSupport::FakeLoadContext> ctx;
  GameManager* manager = nullptr;
  Orvessa::Internal::DataBank::BasicTypes::FloatData* tornado = nullptr;
  Orvessa::Internal::DataBank::BasicTypes::FloatData* speedUp = nullptr;

 private:
  void Attach() {
    settings.Attach(W());
    W().Get<Engine::ContentLoader>().SetRoot(content.Root());
    ctx = std::make_unique<TestSupport::FakeLoadContext>(W(), report, "scenes/flow.json");
    manager = nullptr;
  }
};

}  // namespace FlowTest
