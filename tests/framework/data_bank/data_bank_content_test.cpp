/*
 * Checks that channels, events and listeners described in JSON end up wired to one another and to
 * objects in the scene. Assets load first, under paths that the component JSON then refers to, and
 * the components load inside a batch so that they wake with their references and calls in place.
 * Load errors collect in one report, which the wiring tests check before they touch the loaded
 * pointers. A single write to a channel then drives the whole chain, and its effects are read from
 * the far end.
 */
#include <gmock/gmock.h>

#include "engine/content/registration.hpp"
#include "framework/data_bank/basic_types/data_listeners.hpp"
#include "framework/data_bank/basic_types/event_listeners.hpp"
#include "support/content_support.hpp"
#include "support/world_fixture.hpp"

using namespace Orvessa::Internal::DataBank;
using namespace Orvessa::Internal::DataBank::BasicTypes;
using TestSupport::LoadAsset;
using TestSupport::LoadComponent;

namespace {

// Stands at the end of the wiring: one method takes the value passed along and the other only
// counts, so both styles of call can be observed.
struct Sink : Engine::Behaviour {
  std::vector<float> times;
  int pings = 0;
  void OnTimeLeftChanged(float t) { times.push_back(t); }
  void Ping() { ++pings; }
};

class DataBankContentTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The component and method names given here are the strings that the JSON calls use, so the
    // two must be changed together.
    Engine::Register<Sink>::Component("DataBankContentTestSink")
        .Base<Engine::Behaviour>()
        .Method("OnTimeLeftChanged", &Sink::OnTimeLeftChanged)
        .Method("Ping", &Sink::Ping);
    ctx = std::make_unique<TestSupport::FakeLoadContext>(W(), report);
  }
  // Declared before the context that is given it, so it is destroyed after that context.
  Engine::ContentReport report;
  std::unique_ptr<TestSupport::FakeLoadContext> ctx;
};

TEST_F(DataBankContentTest, ChannelsEventsAndListenersLoadAndWire) {
  auto* timer = dynamic_cast<FloatData*>(
      LoadAsset(W(), "FloatData", "assets/speedup.json", "SpeedUpTimeLeft",
                R"({"m_editorValue": 5, "AllowChangesInDrawer": false})", *ctx));
  auto* ping =
      dynamic_cast<IntEvent*>(LoadAsset(W(), "IntEvent", "assets/ping.json", "Ping",
                                        R"({"m_eventValue": 3, "Description": "x"})", *ctx));
  W().BeginBatch();
  auto& player = W().CreateObject("Player");
  Sink& sink = player.AddComponent<Sink>();
  // The first call forwards the new float to the sink. The second invokes the ping event asset,
  // which the other listener picks up, so one channel write crosses two listeners.
  LoadComponent(player, "FloatDataListener", R"({"m_data": "assets/speedup.json",
      "OnChanged": [{"target": "Player", "type": "DataBankContentTestSink", "method": "OnTimeLeftChanged", "pass": true},
                    {"asset": "assets/ping.json", "method": "Invoke"}]})",
                *ctx);
  LoadComponent(player, "IntEventListener", R"({"m_event": "assets/ping.json",
      "OnInvoked": [{"target": "Player", "type": "DataBankContentTestSink", "method": "Ping"}]})",
                *ctx);
  W().EndBatch();
  // The report is checked before the pointers, so a failed load prints its reasons and not just a
  // null pointer.
  ASSERT_TRUE(report.Ok()) << report.Text();
  ASSERT_TRUE(timer && ping);
  EXPECT_EQ(timer->Value(), 5.0f);
  EXPECT_FALSE(timer->AllowChangesInDrawer);
  EXPECT_EQ(ping->m_eventValue, 3);
  EXPECT_EQ(ping->Description, "x");
  // The sink records 4.5 alone: the 5 set by loading is not reported to it. The single ping came
  // by way of the event asset.
  timer->SetValue(4.5f);
  EXPECT_THAT(sink.times, testing::ElementsAre(4.5f));
  EXPECT_EQ(sink.pings, 1);
}

TEST_F(DataBankContentTest, ChannelValueIsBindable) {
  auto* touch =
      dynamic_cast<BoolData*>(LoadAsset(W(), "BoolData", "assets/touch.json", "Touch", "{}", *ctx));
  auto* label = dynamic_cast<StringData*>(
      LoadAsset(W(), "StringData", "assets/label.json", "Label", "{}", *ctx));
  auto* drag = dynamic_cast<Vector2Event*>(
      LoadAsset(W(), "Vector2Event", "assets/drag.json", "Drag", "{}", *ctx));
  LoadAsset(W(), "Vector2Data", "assets/axis.json", "Axis", R"({"m_editorValue": [0.5, 1]})", *ctx);
  W().BeginBatch();
  auto& ui = W().CreateObject("UI");
  // Here "pass" forwards the changed value while "arg" supplies a fixed one. The x and y calls
  // thus write true and "moved" whatever the components are, and "Value" acts as a setter.
  auto* listener = dynamic_cast<Vector2DataListener*>(LoadComponent(ui, "Vector2DataListener", R"({
      "m_data": "assets/axis.json",
      "OnChanged": [{"asset": "assets/drag.json", "method": "InvokeWithValue", "pass": true}],
      "OnXChanged": [{"asset": "assets/touch.json", "method": "Value", "arg": true}],
      "OnYChanged": [{"asset": "assets/label.json", "method": "FromObject", "arg": "moved"}]})",
                                                                    *ctx));
  W().EndBatch();
  ASSERT_TRUE(report.Ok()) << report.Text();
  ASSERT_TRUE(touch && label && drag && listener);
  std::vector<Engine::Vec2> dragged;
  drag->AddOnInvoked(
      Engine::Delegate<Engine::Vec2>::From([&](Engine::Vec2 v) { dragged.push_back(v); }));
  // Shows that touch starts out false, so the true seen later must come from the x call.
  EXPECT_FALSE(touch->Value());
  // The write goes through the registry by channel name, not by asset path. Both components
  // change, from (0.5, 1) to (1, 0), so all three events have reason to fire.
  DataProvider<Engine::Vec2>::SetValue("Axis", {1, 0});
  EXPECT_TRUE(touch->Value());
  EXPECT_EQ(label->Value(), "moved");
  EXPECT_THAT(dragged, testing::ElementsAre(Engine::Vec2(1, 0)));
}

TEST_F(DataBankContentTest, BadValuesNameTheField) {
  struct Case {
    const char* type;
    const char* json;
    const char* reason;
  };
  // The last row uses a key that is not a field of the type; such a key is reported and not
  // ignored.
  for (Case c : {Case{"FloatData", R"({"m_editorValue": "fast"})", "expected a number"},
                 Case{"Vector3Data", R"({"m_editorValue": [1, 2]})", "3 numbers"},
                 Case{"IntEvent", R"({"m_eventValue": 1.5})", "expected an integer"},
                 Case{"BoolData", R"({"m_value": true})", "unknown field"}}) {
    // Errors from earlier rows stay in the report, so the count must grow before the last entry
    // can be taken as this row's.
    size_t before = report.Errors().size();
    LoadAsset(W(), c.type, "", "x", c.json, *ctx);
    ASSERT_GT(report.Errors().size(), before) << c.json;
    EXPECT_THAT(report.Errors().back().reason, testing::HasSubstr(c.reason)) << c.json;
  }
  for (const char* abstract : {"ReferenceBase", "DataBank", "BaseEvent"})
    EXPECT_TRUE(Engine::TypeRegistry::Instance().Find(abstract)->IsAbstract()) << abstract;
}

}  // namespace
