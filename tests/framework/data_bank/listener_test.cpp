/*
 * Checks the components that turn channel changes and event invocations into bound events. Each
 * test makes an asset, attaches a listener to it, logs the listener's events as text lines and
 * then writes or invokes. Listeners subscribe when they become enabled, so the asset has to be
 * assigned before they wake, while log calls can be added afterwards. Because several listeners
 * may write to the same log, it also shows the order in which they fire.
 */
#include <gmock/gmock.h>

#include "framework/data_bank/basic_types/data_listeners.hpp"
#include "framework/data_bank/basic_types/event_listeners.hpp"
#include "support/channel_support.hpp"
#include "support/world_fixture.hpp"

using namespace Orvessa::Internal::DataBank;
using namespace Orvessa::Internal::DataBank::BasicTypes;

using TestSupport::MakeChannel;

namespace {

class ListenerTest : public TestSupport::WorldTest {
 protected:
  /// A listener wired to `asset` before it wakes, as loading does.
  template <class L, class A>
  L& Listener(A* asset) {
    // The batch delays waking until the asset is assigned; otherwise the listener would be enabled
    // with nothing to subscribe to.
    W().BeginBatch();
    L& l = W().CreateObject("listener").AddComponent<L>();
    // Data listeners have a field for a channel and event listeners one for an event. The choice
    // is made at compile time by which field exists, so one helper serves both.
    if constexpr (requires { l.m_data; })
      l.m_data = asset;
    else
      l.m_event = asset;
    W().EndBatch();
    return l;
  }
  template <class... Args>
  void Log(Engine::BoundEvent<Args...>& event, std::string name) {
    // Each argument is appended after a space, so an event without arguments logs just its name
    // and a bool one logs, for example, "changed true".
    event.AddPersistentCall({[this, name](Args... args) {
                               std::string line = name;
                               ((line += " " + Text(args)), ...);
                               log.push_back(line);
                             },
                             name});
  }
  // Written out here in lower case; the channels' own text for a bool is "True" or "False".
  static std::string Text(bool v) { return v ? "true" : "false"; }
  static std::string Text(int v) { return std::to_string(v); }
  static std::string Text(float v) { return ChannelText(v); }
  static std::string Text(const std::string& v) { return v; }
  static std::string Text(Engine::Vec2 v) { return ChannelText(v); }
  static std::string Text(Engine::Vec3 v) { return ChannelText(v); }
  static std::string Text(Engine::Quat v) { return ChannelText(v); }
  std::vector<std::string> log;
};

TEST_F(ListenerTest, BoolListenerFiresChangedThenTrueOrFalseOnChangesOnly) {
  auto& touch = MakeChannel<BoolData>(W(), "Touch", false);
  auto& l = Listener<BoolDataListener>(&touch);
  Log(l.OnChanged, "changed");
  Log(l.OnTrue, "true");
  Log(l.OnFalse, "false");
  EXPECT_TRUE(log.empty());  // enabling does not report the current value
  touch.SetValue(true);
  // Repeats the value already held, so neither event fires a second time.
  touch.SetValue(true);
  EXPECT_THAT(log, testing::ElementsAre("changed true", "true"));
  touch.SetValue(false);
  EXPECT_THAT(log, testing::ElementsAre("changed true", "true", "changed false", "false"));
}

TEST_F(ListenerTest, ListenersSubscribeWhileEnabledOnly) {
  auto& timer = MakeChannel<FloatData>(W(), "Timer", 0.0f);
  auto& l = Listener<FloatDataListener>(&timer);
  Log(l.OnChanged, "t");
  // The writes of 1, 3 and 5 fall while the component is disabled, its object is inactive, or the
  // object is destroyed. Turning it back on does not replay the missed values, so just 2 and 4
  // arrive.
  l.SetEnabled(false);
  timer.SetValue(1);
  l.SetEnabled(true);
  timer.SetValue(2);
  l.GetGameObject().SetActive(false);
  timer.SetValue(3);
  l.GetGameObject().SetActive(true);
  timer.SetValue(4);
  Engine::Destroy(l.GetGameObject());
  Frame();
  timer.SetValue(5);
  EXPECT_THAT(log, testing::ElementsAre("t 2", "t 4"));
}

TEST_F(ListenerTest, ListenerWithoutAChannelDoesNothing) {
  // The asset type has to be spelled out because it cannot be deduced from a null pointer.
  auto& l = Listener<IntDataListener, IntData>(nullptr);
  Log(l.OnChanged, "n");
  // Toggling runs both the unsubscribing and the subscribing path with no channel assigned;
  // neither may fail.
  l.SetEnabled(false);
  l.SetEnabled(true);
  EXPECT_TRUE(log.empty());
}

TEST_F(ListenerTest, VectorListenersFireTheWholeValueThenEachComponent) {
  auto& axis = MakeChannel<Vector2Data>(W(), "Axis", Engine::Vec2(0));
  auto& l2 = Listener<Vector2DataListener>(&axis);
  Log(l2.OnChanged, "v");
  Log(l2.OnXChanged, "x");
  Log(l2.OnYChanged, "y");
  auto& pos = MakeChannel<Vector3Data>(W(), "Pos", Engine::Vec3(0));
  auto& l3 = Listener<Vector3DataListener>(&pos);
  Log(l3.OnChanged, "v3");
  Log(l3.OnXChanged, "x");
  Log(l3.OnYChanged, "y");
  Log(l3.OnZChanged, "z");
  // Both listeners label components "x" and "y", so the expected log relies on this write coming
  // first. Within each write the whole value precedes its components.
  axis.SetValue({0.5f, -1});
  pos.SetValue({1, 2, 3});
  EXPECT_THAT(log, testing::ElementsAre("v (0.5, -1)", "x 0.5", "y -1", "v3 (1, 2, 3)", "x 1",
                                        "y 2", "z 3"));
}

TEST_F(ListenerTest, OtherDataListenersForwardTheValue) {
  auto& i = MakeChannel<IntData>(W(), "i", 0);
  auto& s = MakeChannel<StringData>(W(), "s", std::string());
  auto& q = MakeChannel<QuaternionData>(W(), "q", Engine::kIdentity);
  Log(Listener<IntDataListener>(&i).OnChanged, "int");
  Log(Listener<StringDataListener>(&s).OnChanged, "string");
  Log(Listener<QuaternionDataListener>(&q).OnChanged, "quat");
  i.SetValue(4);
  s.SetValue("hi");
  // The constructor takes w first while the text form prints it last, so these arguments appear as
  // "(1, 0, 0, 0)".
  q.SetValue(Engine::Quat(0, 1, 0, 0));
  EXPECT_THAT(log, testing::ElementsAre("int 4", "string hi", "quat (1, 0, 0, 0)"));
}

TEST_F(ListenerTest, EventListenersForwardEveryInvocation) {
  auto& ping = W().Assets().Create<Event<>>("Ping");
  auto& l = Listener<EventListener>(&ping);
  Log(l.OnInvoked, "ping");
  auto& hit = W().Assets().Create<IntEvent>("Hit");
  hit.m_eventValue = 7;
  Log(Listener<IntEventListener>(&hit).OnInvoked, "hit");
  auto& push = W().Assets().Create<Vector3Event>("Push");
  auto& lv = Listener<Vector3EventListener>(&push);
  Log(lv.OnInvoked, "push");
  Log(lv.OnInvokedWithX, "x");
  Log(lv.OnInvokedWithY, "y");
  Log(lv.OnInvokedWithZ, "z");
  auto& drag = W().Assets().Create<Vector2Event>("Drag");
  auto& l2 = Listener<Vector2EventListener>(&drag);
  Log(l2.OnInvokedWithX, "dx");
  Log(l2.OnInvokedWithY, "dy");
  // Two identical invocations give two lines: unlike channel writes, events are not compared with
  // what came before.
  ping.Invoke();
  ping.Invoke();
  // Without an argument the event sends its stored value, 7; the next call passes 2 and sends that
  // instead.
  hit.Invoke();
  hit.Invoke(2);
  push.Invoke({1, 2, 3});
  // The whole-value event of this listener has no log call, so only the two component lines
  // appear.
  drag.Invoke({4, 5});
  EXPECT_THAT(log, testing::ElementsAre("ping", "ping", "hit 7", "hit 2", "push (1, 2, 3)", "x 1",
                                        "y 2", "z 3", "dx 4", "dy 5"));
  log.clear();
  l.SetEnabled(false);
  ping.Invoke();
  EXPECT_TRUE(log.empty());
}

TEST_F(ListenerTest, EventsOfTheSameNameAndTypeShareSubscribers) {
  auto& a = W().Assets().Create<FloatEvent>("Boom");
  auto& b = W().Assets().Create<FloatEvent>("Boom");
  auto& other = W().Assets().Create<IntEvent>("Boom");
  Log(Listener<FloatEventListener>(&a).OnInvoked, "float");
  Log(Listener<IntEventListener>(&other).OnInvoked, "int");
  // Invokes an asset that no listener was given. The line appears because subscribers are shared
  // by name and value type, and the int event of the same name stays silent.
  b.Invoke(0.5f);
  EXPECT_THAT(log, testing::ElementsAre("float 0.5"));
  auto& s = W().Assets().Create<StringEvent>("S");
  auto& q = W().Assets().Create<QuaternionEvent>("Q");
  auto& flag = W().Assets().Create<BoolEvent>("F");
  Log(Listener<StringEventListener>(&s).OnInvoked, "s");
  Log(Listener<QuaternionEventListener>(&q).OnInvoked, "q");
  Log(Listener<BoolEventListener>(&flag).OnInvoked, "b");
  s.Invoke("go");
  // No value is given or set, so the default is sent, which is the identity rotation.
  q.Invoke();
  flag.Invoke(true);
  EXPECT_THAT(log, testing::ElementsAre("float 0.5", "s go", "q (0, 0, 0, 1)", "b true"));
}

}  // namespace
