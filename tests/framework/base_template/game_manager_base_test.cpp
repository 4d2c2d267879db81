/*
 * Drives the game manager through state changes in a small scene and compares a log of exit, enter
 * and change entries. Bindings add the enter and exit entries for their own state, and
 * WatchChanges adds the change entries. A change runs the exit actions of the old state, then the
 * enter actions of the new one, then the notification. Many tests run one frame first, because
 * Menu is entered there, and clear the log so that it holds just the step under test. Missing
 * states, a missing manager and bindings that come or go in mid-change are covered too.
 */
#include <gmock/gmock.h>

#include "framework/base_template/set_game_state_command.hpp"
#include "framework/base_template/state_scene.hpp"

using namespace Orvessa::Internal::BaseTemplate;
using testing::ElementsAre;

namespace {

class GameManagerBaseTest : public TestSupport::StateSceneTest {};

// Counts the calls and passes them on to the base, so it behaves like a normal manager.
struct CountingManager : GameManagerBase {
  int initializations = 0;
  void Initialize() override {
    ++initializations;
    GameManagerBase::Initialize();
  }
};

TEST_F(GameManagerBaseTest, FirstBindingInitialisesTheManagerAndMenuIsEnteredInTheFirstFrame) {
  W().BeginBatch();
  auto& manager = AddManager<CountingManager>();
  AddBinding(0);
  AddBinding(1);
  W().EndBatch();
  // Two bindings need the manager, but it is set up once.
  EXPECT_EQ(manager.initializations, 1);
  ASSERT_NE(manager.Context(), nullptr);
  EXPECT_EQ(manager.Context()->GetInt("Stars"), 0);
  // Setup does not enter a state. That waits for the first frame, which leaves time to connect the
  // watcher below.
  EXPECT_EQ(manager.CurrentGameState(), nullptr);
  WatchChanges(manager);
  Frame();
  EXPECT_THAT(log, ElementsAre("enter Menu", "changed none -> Menu"));
  Frames(3);
  // Later frames do not enter Menu again, so the log stays at two entries.
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(GameManagerBase::Instance(), &manager);
  EXPECT_EQ(manager.initializations, 1);
}

TEST_F(GameManagerBaseTest, RequestingTheCurrentStateExitsAndEntersItAgain) {
  auto& manager = BuildScene();
  Frame();
  log.clear();
  // There is no shortcut for the current state: a request for it works as a restart.
  manager.SetGameState(ReservedStatesIndexes::Menu);
  EXPECT_THAT(log, ElementsAre("exit Menu", "enter Menu", "changed Menu -> Menu"));
}

TEST_F(GameManagerBaseTest, ChangeRunsExitThenEnterThenNotifies) {
  auto& manager = BuildScene();
  Frame();
  log.clear();
  manager.SetGameState(1);
  manager.SetGameState(ReservedStatesIndexes::Win);
  EXPECT_THAT(log, ElementsAre("exit Menu", "enter InGame", "changed Menu -> InGame", "exit InGame",
                               "enter Win", "changed InGame -> Win"));
  EXPECT_EQ(manager.CurrentGameState(), State(2));
}

TEST_F(GameManagerBaseTest, AutomaticTransitionDuringAnEnterActionRunsWholeInsideIt) {
  // InGame -> Win as soon as Stars is 3.
  auto& rules = W().Assets().Create<GameStateTransitionsCollection>("Rules");
  auto& three = W().Assets().Create<ConditionCompareIntValue>("StarsIs3");
  three.attributeId = "Stars";
  three.compareValue = 3;
  three.operation = CompareOperation::Equals;
  // Source, target and the automatic flag. The condition added next holds it back until Stars is
  // 3.
  rules.m_Transitions.emplace_back(1, 2, true);
  rules.m_Transitions.back().m_serializedConditions.push_back(&three);
  states->TransitionsCollections.push_back(&rules);

  W().BeginBatch();
  GameManagerBase& manager = AddManager();
  for (int id : {0, 2, 3}) AddBinding(id);
  // The priorities 0 and 5 put " first" ahead of " second". The binding logs its entry before it
  // runs the action given here.
  AddBinding(
      1, 0, [&] { manager.Context()->SetValue("Stars", 3); }, " first");
  AddBinding(1, 5, nullptr, " second");
  W().EndBatch();
  WatchChanges(manager);
  Frame();
  log.clear();
  manager.SetGameState(1);
  // InGame is already current when its first action writes Stars, so the rule fires at once. The
  // whole change to Win then runs inside that action, including the exit of " second", which has
  // not been entered yet. Afterwards the outer change carries on: " second" is entered, and the
  // last notification names the state that is current by then, Win.
  EXPECT_THAT(log, ElementsAre("exit Menu", "enter InGame first", "exit InGame first",
                               "exit InGame second", "enter Win", "changed InGame -> Win",
                               "enter InGame second", "changed Menu -> Win"));
  EXPECT_EQ(manager.CurrentGameState(), State(2));
}

TEST_F(GameManagerBaseTest, ContextWritesTakeAutomaticTransitionsFromTheCurrentStateOnly) {
  auto& rules = W().Assets().Create<GameStateTransitionsCollection>("Rules");
  rules.m_Transitions.emplace_back(2, 1, true);  // Win -> InGame on any context change
  states->TransitionsCollections.push_back(&rules);
  auto& manager = BuildScene();
  Frame();
  log.clear();
  manager.Context()->SetValue("Stars", 1);  // in Menu: no rule leaves it
  EXPECT_TRUE(log.empty());
  // Entering Win does not apply the rule by itself. It waits for the next context write, as the
  // log below shows.
  manager.SetGameState(2);
  log.clear();
  manager.Context()->SetValue("Stars", 2);
  EXPECT_THAT(log, ElementsAre("exit Win", "enter InGame", "changed Win -> InGame"));
}

TEST_F(GameManagerBaseTest, ReservedIdOutsideTheListFailsAfterTheExitActions) {
  auto& manager = BuildScene();
  Frame();
  log.clear();
  // The four reserved states have ids 0 to 3, so 50 has no entry. The lookup happens after the
  // exit actions, so Menu stays current although its exit actions have run.
  EXPECT_THROW(manager.SetGameState(50), std::out_of_range);
  EXPECT_THAT(log, ElementsAre("exit Menu"));
  EXPECT_EQ(manager.CurrentGameState(), State(0));
}

TEST_F(GameManagerBaseTest, CustomIdWithoutAStateLeavesNoCurrentState) {
  auto& rules = W().Assets().Create<GameStateTransitionsCollection>("Rules");
  rules.m_Transitions.emplace_back(-1, 1, true);  // would match the id of "no state"
  states->TransitionsCollections.push_back(&rules);
  auto& manager = BuildScene();
  Frame();
  log.clear();
  // An unknown custom id does not throw, unlike 50 above. The manager ends up with no state, and
  // listeners are told so.
  manager.SetGameState(150);
  EXPECT_THAT(log, ElementsAre("exit Menu", "changed Menu -> none"));
  EXPECT_EQ(manager.CurrentGameState(), nullptr);
  log.clear();
  manager.Context()->SetValue("Stars", 1);
  // The rule from -1 must not match while there is no state, or this write would lead to InGame.
  EXPECT_TRUE(log.empty());
  manager.SetGameState(100);
  // No binding logs for this state, so the notification is the only entry.
  EXPECT_THAT(log, ElementsAre("changed none -> Custom0"));
  GameState* found = nullptr;
  EXPECT_TRUE(manager.GetState(101, found));
  EXPECT_EQ(found, State(101));
  // The scene has two custom states, 100 and 101. A lookup beyond them returns false and does not
  // throw.
  EXPECT_FALSE(manager.GetState(102, found));
}

TEST_F(GameManagerBaseTest, BindingsWithoutAStateLogAndStayIdle) {
  ExpectErrors();
  W().BeginBatch();
  AddManager();
  auto& custom = AddBinding(150);
  auto& reserved = AddBinding(50);
  W().EndBatch();
  // One message for each binding. The reserved id 50 is logged here, while requesting it from the
  // manager throws.
  EXPECT_EQ(W().Log().Count(GameStateBinding::kStateNotFound), 2);
  EXPECT_EQ(custom.StateRef(), nullptr);
  EXPECT_EQ(reserved.StateRef(), nullptr);
  Engine::Destroy(custom.GetGameObject());
  Frame();  // unbinding an unbound binding does nothing
}

TEST_F(GameManagerBaseTest, BindingsWithoutAManagerLogAndStayIdle) {
  ExpectErrors();
  auto& binding = AddBinding(1);
  EXPECT_EQ(binding.StateRef(), nullptr);
  EXPECT_TRUE(W().Log().Contains("the scene has no game manager"));
}

TEST_F(GameManagerBaseTest, DestroyedBindingsUnregisterBothEvents) {
  auto& manager = BuildScene();
  W().BeginBatch();
  auto& extra = AddBinding(1, 0, nullptr, " extra");
  W().EndBatch();
  Frame();
  manager.SetGameState(1);
  manager.SetGameState(0);
  // Proves that the extra binding worked in both directions, so its absence from the later log
  // means something.
  EXPECT_THAT(log, testing::Contains("enter InGame extra"));
  EXPECT_THAT(log, testing::Contains("exit InGame extra"));
  Engine::Destroy(extra.GetGameObject());
  Frame();
  log.clear();
  manager.SetGameState(1);
  manager.SetGameState(0);
  EXPECT_THAT(log, ElementsAre("exit Menu", "enter InGame", "changed Menu -> InGame", "exit InGame",
                               "enter Menu", "changed InGame -> Menu"));
}

TEST_F(GameManagerBaseTest, BindingMadeWhileItsStateIsCurrentWaitsForTheNextEntry) {
  auto& manager = BuildScene();
  Frame();
  manager.SetGameState(1);
  log.clear();
  AddBinding(1, 0, nullptr, " late");
  EXPECT_TRUE(log.empty());
  manager.SetGameState(1);
  // The new binding is not told about the state that is already current. It does take part in the
  // next exit, so its exit action runs before its first enter.
  EXPECT_THAT(log, ElementsAre("exit InGame", "exit InGame late", "enter InGame",
                               "enter InGame late", "changed InGame -> InGame"));
}

TEST_F(GameManagerBaseTest, EnterActionMayCreateAndDestroyBindingsOfItsOwnState) {
  W().BeginBatch();
  GameManagerBase& manager = AddManager();
  GameStateBinding* spawned = nullptr;
  GameStateBinding* doomed = nullptr;
  // Priority -5 makes this action run before the doomed binding at 5, so it acts while that one is
  // still waiting for its turn.
  AddBinding(1, -5, [&] {
    // Creates the binding on the first entry only. Without the check the second entry would add
    // another one.
    if (!spawned) spawned = &AddBinding(1, 0, nullptr, " spawned");
    if (doomed) Engine::Destroy(doomed->GetGameObject());
  });
  doomed = &AddBinding(1, 5, nullptr, " doomed");
  W().EndBatch();
  // Menu is entered here without a trace, since it has no binding in this scene and changes are
  // not watched. The log needs no clearing.
  Frame();
  manager.SetGameState(1);
  // The run uses the list as it was when it began: spawned waits, doomed still runs.
  EXPECT_THAT(log, ElementsAre("enter InGame", "enter InGame doomed"));
  Frame();
  // The object is gone after the frame. The pointer is cleared so that the action does not destroy
  // it a second time on the next entry.
  doomed = nullptr;
  log.clear();
  manager.SetGameState(1);
  EXPECT_THAT(log, ElementsAre("exit InGame", "exit InGame spawned", "enter InGame",
                               "enter InGame spawned"));
}

TEST_F(GameManagerBaseTest, CommandAndButtonRequestTheirState) {
  auto& manager = BuildScene();
  auto& command = W().CreateObject("command").AddComponent<SetGameStateCommand>();
  command.stateIndex = 3;
  Frame();
  command.TriggerSetGameState();
  EXPECT_EQ(manager.CurrentGameState(), State(3));

  W().BeginBatch();
  auto& go = W().CreateObject("button");
  auto& clicks = go.AddComponent<Engine::Button>();
  auto& button = go.AddComponent<SetGameStateButton>();
  button.stateIndex = 1;
  W().EndBatch();
  // The command component has to find the button on its own object, as a click reaches the manager
  // through it.
  EXPECT_EQ(button.Button(), &clicks);
  clicks.Click();
  EXPECT_EQ(manager.CurrentGameState(), State(1));
}

TEST_F(GameManagerBaseTest, ManagerWithoutStatesManagerLogsAndHasNoStates) {
  ExpectErrors();
  auto& manager = W().CreateObject("Manager").AddComponent<GameManagerBase>();
  EXPECT_EQ(GameManagerBase::Instance(), &manager);
  EXPECT_TRUE(W().Log().Contains("has no StatesManager"));
  Frame();
  EXPECT_EQ(manager.CurrentGameState(), nullptr);
  // The context exists but holds no properties. The write returns false and does not throw, so the
  // context was initialized even without states.
  EXPECT_FALSE(manager.Context()->SetValue("Stars", 1));
}

}  // namespace
