#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/base_template/game_manager_base.hpp"
#include "framework/base_template/game_state_binding.hpp"
#include "support/world_fixture.hpp"

namespace TestSupport {

/// A scene with a game manager whose states manager holds Menu, InGame, Win and Lose, two
/// custom states and a collection declaring the game's five context ids; bindings log
/// "enter <state>" and "exit <state>".
class StateSceneTest : public WorldTest {
 protected:
  using GameManagerBase = Orvessa::Internal::BaseTemplate::GameManagerBase;
  using GameState = Orvessa::Internal::BaseTemplate::GameState;
  using GameStateBinding = Orvessa::Internal::BaseTemplate::GameStateBinding;
  using GameStatesManager = Orvessa::Internal::BaseTemplate::GameStatesManager;

  static constexpr const char* kNames[] = {"Menu", "InGame", "Win", "Lose"};

  void SetUp() override {
    WorldTest::SetUp();
    namespace BT = Orvessa::Internal::BaseTemplate;
    states = &W().Assets().Create<GameStatesManager>("States");
    for (const char* name : kNames)
      states->ReservedStates.push_back(&W().Assets().Create<BT::ReservedGameState>(name));
    for (const char* name : {"Custom0", "Custom1"})
      states->States.push_back(&W().Assets().Create<GameState>(name));
    auto& ids = W().Assets().Create<BT::GameContextPropertiesCollection>("Ids");
    for (const char* id : {"CurrentLevel", "StepsInLevel", "StepIndex", "Stars"})
      Declare(ids, id, 0, "0");
    Declare(ids, "Completion", 1, "0");
    states->PropertiesCollections.push_back(&ids);
  }
  static void Declare(Orvessa::Internal::BaseTemplate::GameContextPropertiesCollection& c,
                      const char* id, int type, const char* text) {
    auto p = std::make_unique<Orvessa::Internal::BaseTemplate::GameContextPropertyBase>();
    p->m_id = id;
    p->m_type =
        static_cast<Orvessa::Internal::BaseTemplate::GameContextPropertyBase::ValueType>(type);
    p->m_parsedValue = text;
    c.m_Properties.push_back(std::move(p));
  }

  /// The state with id 0-3 or 100-101.
  GameState* State(int id) const { return states->GetState(id); }
  std::string NameOf(const GameState* s) const { return s ? s->Name() : "none"; }

  /// A manager object (unwoken when called inside a batch).
  template <class Manager = GameManagerBase>
  Manager& AddManager(std::string name = "Manager") {
    auto& m = W().CreateObject(std::move(name)).AddComponent<Manager>();
    m.StatesManager = states;
    return m;
  }
  /// A binding on its own object that logs entry and exit of state `id`; `extra` runs after
  /// the log line of an entry. Its events are wired before it wakes, as loading does.
  GameStateBinding& AddBinding(int id, int priority = 0, std::function<void()> extra = nullptr,
                               const std::string& tag = "") {
    W().BeginBatch();
    auto& go = W().CreateObject("binding" + std::to_string(id) + tag);
    auto& b = go.AddComponent<GameStateBinding>();
    b.StateId = id;
    b.priority = priority;
    std::string name = id < 100 && id >= 0 && id < 4 ? kNames[id] : std::to_string(id);
    name += tag;
    b.m_onStateEnter.AddPersistentCall({[this, name, extra] {
                                          log.push_back("enter " + name);
                                          if (extra) extra();
                                        },
                                        "enter"});
    b.m_onStateExit.AddPersistentCall({[this, name] { log.push_back("exit " + name); }, "exit"});
    W().EndBatch();
    return b;
  }
  /// Builds the manager and one binding per reserved state in one batch, as a scene loads.
  GameManagerBase& BuildScene() {
    W().BeginBatch();
    GameManagerBase& m = AddManager();
    for (int id = 0; id < 4; ++id) AddBinding(id);
    W().EndBatch();
    WatchChanges(m);
    return m;
  }
  void WatchChanges(GameManagerBase& m) {
    m.OnGamestateChanged.Add(
        Engine::Delegate<GameState*, GameState*>::From([this](GameState* from, GameState* to) {
          log.push_back("changed " + NameOf(from) + " -> " + NameOf(to));
        }));
  }

  GameStatesManager* states = nullptr;
  std::vector<std::string> log;
};

/// `StateSceneTest` with its scene built and one frame run: the manager is awake and started.
class StartedStateSceneTest : public StateSceneTest {
 protected:
  void SetUp() override {
    StateSceneTest::SetUp();
    manager = &BuildScene();
    Frame();
  }

  GameManagerBase* manager = nullptr;
};

}  // namespace TestSupport
