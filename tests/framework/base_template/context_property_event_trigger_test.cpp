/*
 * Checks a trigger that watches one context property and raises events when a write gives it a
 * chosen value, and an action that resets the context. AddTrigger configures a trigger, connects
 * both of its events to the shared list of fired names and runs a frame so that it subscribes. The
 * tests then write to the manager's context and compare that list. Text comparison, the check at
 * start, unknown ids and destroyed triggers are covered too.
 */
#include <gmock/gmock.h>

#include "framework/base_template/state_scene.hpp"
#include "framework/base_template/utils/context_property_event_trigger.hpp"
#include "framework/base_template/utils/reset_context_action.hpp"

using namespace Orvessa::Internal::BaseTemplate;
using Orvessa::Internal::BaseTemplate::Utils::ContextPropertyEventTrigger;
using Orvessa::Internal::BaseTemplate::Utils::ResetContextAction;
using ValueType = GameContextPropertyBase::ValueType;

namespace {

class TriggerTest : public TestSupport::StateSceneTest {
 protected:
  void SetUp() override {
    StateSceneTest::SetUp();
    manager = &BuildScene();
  }
  /// A trigger watching `id` for `text` of `type`; it subscribes at its first frame.
  ContextPropertyEventTrigger& AddTrigger(const char* id, ValueType type, const char* text,
                                          bool always = false, bool initOnAwake = false) {
    // The fields are filled in after the component is added but before Frame, because the trigger
    // reads them when it starts in that frame.
    auto& t = W().CreateObject("trigger").AddComponent<ContextPropertyEventTrigger>();
    t.m_attributeCheck.m_id = id;
    t.m_attributeCheck.m_type = type;
    t.m_attributeCheck.m_parsedValue = text;
    t.m_alwaysTriggerOnChange = always;
    t.m_initOnAwake = initOnAwake;
    // Both events write to one list, so their order shows as well: "match" comes before "int 3".
    t.m_onPropertyChange.AddPersistentCall({[this] { fired.push_back("match"); }, "match"});
    t.m_onPropertyChangeInt.AddPersistentCall(
        {[this](int v) { fired.push_back("int " + std::to_string(v)); }, "int"});
    Frame();
    return t;
  }
  GameContextBase& Context() { return *manager->Context(); }
  GameManagerBase* manager = nullptr;
  std::vector<std::string> fired;
};

TEST_F(TriggerTest, FiresBothEventsWhenTheWatchedPropertyTakesTheValue) {
  auto& trigger = AddTrigger("Stars", ValueType::Int, "3");
  EXPECT_EQ(trigger.AttributeRef(), Context().GetProperty("Stars"));
  Context().SetValue("Stars", 3);
  EXPECT_THAT(fired, testing::ElementsAre("match", "int 3"));
  fired.clear();
  // A value of 2 does not match, and the next write puts the right value into another property.
  // Neither may fire.
  Context().SetValue("Stars", 2);
  EXPECT_TRUE(fired.empty());
  Context().SetValue("StepIndex", 3);
  EXPECT_TRUE(fired.empty());
}

TEST_F(TriggerTest, AlwaysTriggerFiresOnEveryWrite) {
  AddTrigger("Stars", ValueType::Int, "3", true);
  // None of these values equals the watched 3, and the second 2 changes nothing, yet each write
  // fires both events.
  for (int v : {1, 2, 2}) Context().SetValue("Stars", v);
  EXPECT_THAT(fired, testing::ElementsAre("match", "int 1", "match", "int 2", "match", "int 2"));
}

TEST_F(TriggerTest, ValuesCompareAsText) {
  struct Case {
    ValueType type;
    const char* text;
    ContextValue written;
    std::vector<std::string> expected;
  };
  // Both sides are turned into text first. A declared Float "3" and a written int 3 both read "3".
  // The int event depends on the kind that was written, not on the declared one, so the first row
  // raises it.
  for (const Case& c : {Case{ValueType::Float, "3", 3, {"match", "int 3"}},  // int 3 reads "3"
                        Case{ValueType::Float, "0.5", 0.5f, {"match"}},  // no int event for a float
                        Case{ValueType::Int, "1", true, {}},             // "True" is not "1"
                        Case{ValueType::Bool, " TRUE ", true, {"match"}},     // parsed first
                        Case{ValueType::String, "True", true, {"match"}}}) {  // "True" both ways
    fired.clear();
    auto& t = AddTrigger("Stars", c.type, c.text);
    Context().SetValue("Stars", c.written);
    EXPECT_EQ(fired, c.expected) << c.text;
    // The old trigger must be gone before the next row, or it would hear that row's write too. The
    // frame lets the destruction finish.
    Engine::Destroy(t.GetGameObject());
    Frame();
  }
}

TEST_F(TriggerTest, InitOnAwakeChecksTheCurrentValueOnceAtStart) {
  // Written before the trigger exists, so only the check at start can report it.
  Context().SetValue("Stars", 3);
  AddTrigger("Stars", ValueType::Int, "3", false, true);
  EXPECT_THAT(fired, testing::ElementsAre("match", "int 3"));
}

TEST_F(TriggerTest, UnknownPropertyLeavesTheTriggerIdle) {
  // Both flags are on and the value written below equals the watched text, so an idle trigger is
  // explained only by the missing property.
  auto& trigger = AddTrigger("Nope", ValueType::Int, "0", true, true);
  EXPECT_EQ(trigger.AttributeRef(), nullptr);
  Context().SetValue("Stars", 0);
  EXPECT_TRUE(fired.empty());
}

TEST_F(TriggerTest, DestroyedTriggerNoLongerFires) {
  // With the always flag on, any write to Stars would show up if the connection had survived.
  auto& trigger = AddTrigger("Stars", ValueType::Int, "3", true);
  Engine::Destroy(trigger.GetGameObject());
  Frame();
  Context().SetValue("Stars", 3);
  EXPECT_TRUE(fired.empty());
}

TEST_F(TriggerTest, ResetActionWritesTheDeclaredDefaultsAgain) {
  Context().SetValue("Stars", 3);
  Context().SetValue("Completion", 0.5f);
  auto& reset = W().Assets().Create<ResetContextAction>("Reset");
  int changes = 0;
  // Connected after the two writes above, so that only the changes made by the reset are counted.
  Engine::ScopedConnection link =
      Context().OnContextChanged.Connect([&](GameContextBase&) { ++changes; });
  reset.Invoke();
  EXPECT_EQ(Context().GetInt("Stars"), 0);
  EXPECT_EQ(Context().GetFloat("Completion"), 0.0f);
  // Two values had moved, yet five changes arrive: declarations already at their default are
  // written again as well.
  EXPECT_EQ(changes, 5);
}

}  // namespace
