/*
 * Loads states, property ids, rules and scene components from JSON text, then checks both the
 * loaded fields and how they behave together. The fixture hands its report to a load context, so a
 * bad field ends up as an entry there and the tests can read it back. LoadStates builds assets
 * from the leaves up, because later ones name earlier ones by path. The scene test adds a manager,
 * a command, a binding and a trigger on top and follows one state change through them. The last
 * test feeds in broken JSON and reads the reasons reported.
 */
#include <gmock/gmock.h>

#include "framework/base_template/game_manager_base.hpp"
#include "framework/base_template/game_state_binding.hpp"
#include "framework/base_template/set_game_state_command.hpp"
#include "framework/base_template/utils/context_property_event_trigger.hpp"
#include "framework/base_template/utils/reset_context_action.hpp"
#include "support/content_support.hpp"
#include "support/world_fixture.hpp"

using namespace Orvessa::Internal::BaseTemplate;
using TestSupport::LoadAsset;
using TestSupport::LoadComponent;

namespace {

class BaseTemplateContentTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The world exists only after the base SetUp, so the context is made after that call.
    ctx = std::make_unique<TestSupport::FakeLoadContext>(W(), report);
  }
  /// The assets of a small game: four reserved states, one custom, ids, a rule.
  GameStatesManager& LoadStates() {
    // The loop order does not set the ids. They come from the ReservedStates list further down,
    // which gives Menu 0, InGame 1, Win 2 and Lose 3.
    for (const char* name : {"Menu", "InGame", "Win", "Lose"})
      LoadAsset(W(), "ReservedGameState", std::string("assets/states/") + name + ".json", name,
                std::string(R"({"Title": ")") + name + "\"}", *ctx);
    LoadAsset(W(), "GameState", "assets/states/Tutorial.json", "Tutorial",
              R"({"SomeOtherFlag": true})", *ctx);
    // The three entries give the kind in three ways: by name, by number with an explicit type, and
    // not at all. The test below expects Int, Float (for 1) and Int.
    LoadAsset(W(), "GameContextPropertiesCollection", "assets/ids.json", "ids", R"({
      "m_Properties": [
        {"m_id": "CurrentLevel", "m_type": "Int", "m_parsedValue": "0", "ReadonlyId": true},
        {"type": "GameContextPropertyBase", "m_id": "Completion", "m_type": 1, "m_parsedValue": "0.25"},
        {"m_id": "Stars", "m_parsedValue": "2"}
      ]})",
              *ctx);
    // An asset of its own, since the rule below refers to its condition by path.
    LoadAsset(W(), "ConditionCompareIntValue", "assets/stars3.json", "stars3",
              R"({"attributeId": "Stars", "compareValue": 3, "operation": "Equals"})", *ctx);
    // Leads from state 1 to state 2 without a request, once Stars equals 3.
    LoadAsset(W(), "GameStateTransitionsCollection", "assets/rules.json", "rules", R"({
      "m_Transitions": [{"m_enterState": 1, "m_outState": 2, "m_automatic": true,
                         "m_serializedConditions": ["assets/stars3.json"]}]})",
              *ctx);
    // Loaded last, as it names the assets above by path. The null in TransitionsCollections keeps
    // its place as an empty entry, so code that walks the list has to expect null pointers.
    Engine::Asset* states = LoadAsset(W(), "GameStatesManager", "assets/states.json", "states", R"({
      "ReservedStates": ["assets/states/Menu.json", "assets/states/InGame.json", "assets/states/Win.json",
                         "assets/states/Lose.json"],
      "States": ["assets/states/Tutorial.json"],
      "PropertiesCollections": ["assets/ids.json"],
      "TransitionsCollections": ["assets/rules.json", null]})",
                                      *ctx);
    return *dynamic_cast<GameStatesManager*>(states);
  }
  // Declared before ctx, so it is destroyed after the context that was built from it.
  Engine::ContentReport report;
  std::unique_ptr<TestSupport::FakeLoadContext> ctx;
};

TEST_F(BaseTemplateContentTest, StateAssetsLoadWithTheirFields) {
  GameStatesManager& states = LoadStates();
  // A failed load would leave the lookups below without their objects, so the test stops here with
  // the collected errors as its message.
  ASSERT_TRUE(report.Ok()) << report.Text();
  ASSERT_EQ(states.ReservedStates.size(), 4u);
  EXPECT_TRUE(states.GetState(ReservedStatesIndexes::Win)->IsReservedFlag());
  EXPECT_EQ(states.GetState(2)->Title, "Win");
  // Custom states are numbered from 100, so 100 is the first entry of States, here Tutorial.
  EXPECT_FALSE(states.GetState(100)->IsReservedFlag());
  EXPECT_TRUE(states.GetState(100)->SomeOtherFlag);
  auto& props = states.PropertiesCollections.at(0)->m_Properties;
  ASSERT_EQ(props.size(), 3u);
  EXPECT_TRUE(props[0]->ReadonlyId);
  EXPECT_EQ(props[1]->Type(), GameContextPropertyBase::ValueType::Float);
  EXPECT_EQ(props[2]->Type(), GameContextPropertyBase::ValueType::Int);  // the default kind
  const GameStateTransition& rule = states.TransitionsCollections.at(0)->m_Transitions.at(0);
  EXPECT_EQ(rule.OutState(), 2);
  EXPECT_TRUE(rule.Automatic());
  EXPECT_EQ(rule.m_serializedConditions.size(), 1u);
  EXPECT_EQ(states.TransitionsCollections.at(1), nullptr);

  GameContextBase context;
  // Initialize parses the declared texts: "0.25" becomes the float 0.25 and Stars starts at 2.
  context.Initialize(states.PropertiesCollections);
  EXPECT_EQ(context.GetFloat("Completion"), 0.25f);
  int out = -1;
  // Stars is 2 and the rule wants 3, so no transition is found. After the write of 3 the same call
  // succeeds and puts the target, 2, into out.
  EXPECT_FALSE(states.CheckTransitions(context, states.GetState(1), out));
  context.SetValue("Stars", 3);
  EXPECT_TRUE(states.CheckTransitions(context, states.GetState(1), out));
  EXPECT_EQ(out, 2);
}

TEST_F(BaseTemplateContentTest, SceneComponentsLoadAndWireTheirEvents) {
  LoadStates();
  W().BeginBatch();
  auto& managerObject = W().CreateObject("Manager");
  LoadComponent(managerObject, "GameManagerBase", R"({"StatesManager": "assets/states.json"})",
                *ctx);
  LoadAsset(W(), "ResetContextAction", "assets/reset.json", "reset", "{}", *ctx);
  auto& ui = W().CreateObject("UI");
  auto* command = dynamic_cast<SetGameStateCommand*>(
      LoadComponent(ui, "SetGameStateCommand", R"({"stateIndex": 3})", *ctx));
  // The two events show both ways to name a receiver: a scene object with a component type on
  // entry, and an asset path on exit.
  auto* binding = dynamic_cast<GameStateBinding*>(LoadComponent(W().CreateObject("Binding"),
                                                                "GameStateBinding", R"({
    "StateId": 1, "priority": -2,
    "m_onStateEnter": [{"target": "UI", "type": "SetGameStateCommand", "method": "TriggerSetGameState"}],
    "m_onStateExit": [{"asset": "assets/reset.json", "method": "Invoke"}]})",
                                                                *ctx));
  // Requests state 2 when Stars becomes 3. The check at start finds the declared 2, so nothing
  // fires in the first frame.
  auto* trigger = dynamic_cast<Utils::ContextPropertyEventTrigger*>(
      LoadComponent(W().CreateObject("Trigger"), "ContextPropertyEventTrigger", R"({
    "m_alwaysTriggerOnChange": false, "m_initOnAwake": true,
    "m_attributeCheck": {"m_id": "Stars", "m_type": "Int", "m_parsedValue": "3"},
    "m_onPropertyChange": [{"target": "Manager", "type": "GameManagerBase", "method": "SetGameState", "arg": 2}]})",
                    *ctx));
  W().EndBatch();
  ASSERT_TRUE(report.Ok()) << report.Text();
  ASSERT_TRUE(command && binding && trigger);
  EXPECT_EQ(binding->Priority(), -2);
  EXPECT_EQ(command->StateIndex(), 3);
  GameManagerBase* manager = GameManagerBase::Instance();
  ASSERT_NE(manager, nullptr);
  Frame();  // Menu; the trigger starts
  // Moves Stars away from its declared 2, so that the reset on leaving InGame can be seen.
  manager->Context()->SetValue("Stars", 1);
  // InGame's entry fires the command (Lose), and leaving InGame resets the context.
  manager->SetGameState(1);
  // The command's request for 3 runs inside the entry of InGame, and the outer call for 1 does not
  // put InGame back afterwards.
  EXPECT_EQ(manager->CurrentGameState(), manager->StatesManager->GetState(3));
  EXPECT_EQ(manager->Context()->GetInt("Stars"), 2);
  // The loaded rule leaves from state 1 and the current state is 3, so this change can come only
  // from the trigger.
  manager->Context()->SetValue("Stars", 3);  // the trigger requests Win
  EXPECT_EQ(manager->CurrentGameState(), manager->StatesManager->GetState(2));
}

// Loads one broken asset per row and looks for the reason in the newest error. The last row shows
// that a misspelt key is reported and not skipped.
TEST_F(BaseTemplateContentTest, BadValuesNameTheField) {
  struct Case {
    const char* type;
    const char* json;
    const char* reason;
  };
  for (Case c :
       {Case{"GameContextPropertiesCollection", R"({"m_Properties": [{"m_type": "Double"}]})",
             "unknown ValueType"},
        Case{"GameContextPropertiesCollection", R"({"m_Properties": [{"type": "GameState"}]})",
             "is not a GameContextPropertyBase"},
        Case{"ConditionCompareIntValue", R"({"operation": "Bigger"})", "unknown CompareOperation"},
        Case{"GameStatesManager", R"({"ReservedStates": ["assets/nowhere.json"]})", "no asset"},
        Case{"GameStateTransitionsCollection", R"({"m_Transitions": [{"m_entreState": 1}]})",
             "unknown field"}}) {
    // Errors pile up over the rows, so a row is judged by growth and not by a count of one.
    size_t before = report.Errors().size();
    LoadAsset(W(), c.type, "", "x", c.json, *ctx);
    // Has to stop the test on failure, because back() below needs at least one error.
    ASSERT_GT(report.Errors().size(), before) << c.json;
    EXPECT_THAT(report.Errors().back().reason, testing::HasSubstr(c.reason)) << c.json;
    EXPECT_EQ(report.Errors().back().file, "test.json");
  }
  // Both bases can be found by name but are marked abstract; the JSON above uses concrete types
  // such as ConditionCompareIntValue and ResetContextAction.
  EXPECT_TRUE(Engine::TypeRegistry::Instance().Find("Condition")->IsAbstract());
  EXPECT_TRUE(Engine::TypeRegistry::Instance().Find("SerializedAction")->IsAbstract());
}

}  // namespace
