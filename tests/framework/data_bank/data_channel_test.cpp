/*
 * Checks the rules of named data channels: when a write notifies, who shares a value, and how
 * subscribers may change during a notification. Channel assets are thin handles on a registry
 * keyed by value type and name, so the tests mix access through assets with access through the
 * static providers and expect the same state. That registry belongs to the current world. Most
 * tests subscribe after the channel has been made, which keeps its initial write out of what they
 * record.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "framework/data_bank/basic_types/data_types.hpp"
#include "support/channel_support.hpp"
#include "support/world_fixture.hpp"

using namespace Orvessa::Internal::DataBank;
using namespace Orvessa::Internal::DataBank::BasicTypes;

using TestSupport::MakeChannel;

namespace {

class DataChannelTest : public TestSupport::WorldTest {
 protected:
  // Keeps a reference to the vector, so the vector must live as long as notifications can arrive.
  template <class T>
  Engine::Delegate<T> Recorder(std::vector<T>& into) {
    return Engine::Delegate<T>::From([&into](T v) { into.push_back(v); });
  }
};

TEST_F(DataChannelTest, OnlyChangesNotify) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto& speed = MakeChannel<FloatData>(W(), "Speed", 0.0f);
  std::vector<float> seen;
  speed.AddOnValueChange(Recorder(seen));
  // The second NaN is silent because NaN counts as equal to itself here; a plain comparison would
  // notify again. The -0 does notify, since the value held at that point is NaN and not 0.
  for (float v : {0.5f, 0.5f, nan, nan, -0.0f, 0.0f, 1.0f}) speed.SetValue(v);
  ASSERT_EQ(seen.size(), 4u);  // 0.5, NaN, -0 (0 equals -0), 1
  EXPECT_EQ(seen[0], 0.5f);
  EXPECT_TRUE(std::isnan(seen[1]));
  EXPECT_EQ(seen[2], 0.0f);
  EXPECT_EQ(seen[3], 1.0f);
  EXPECT_EQ(speed.Value(), 1.0f);
}

TEST_F(DataChannelTest, FirstWriteAlwaysNotifiesAndReloadingResetsTheValue) {
  std::vector<int> seen;
  // Subscribing by name works before a channel of that name exists, which lets the test see the
  // initial write as well.
  DataProvider<int>::RegisterOnValueChange("Lives", Recorder(seen));
  auto& lives =
      MakeChannel<IntData>(W(), "Lives", 0);  // the default value still notifies: first write
  lives.SetValue(2);
  // Enabling again writes the editor value 0 over the 2, and since that is a change it notifies
  // like any other write.
  lives.OnEnable();  // reloaded: back to the editor value
  EXPECT_THAT(seen, testing::ElementsAre(0, 2, 0));
  EXPECT_EQ(lives.Value(), 0);
}

TEST_F(DataChannelTest, SameTypeAndNameShareValueAndSubscribersOtherTypesDoNot) {
  auto& axisA = MakeChannel<Vector2Data>(W(), "Axis", Engine::Vec2(0));
  auto& axisB = W().Assets().Create<Vector2Data>("Axis");  // not yet loaded: shares anyway
  auto& floatAxis = MakeChannel<FloatData>(W(), "Axis", 7.0f);
  std::vector<Engine::Vec2> seen;
  std::vector<float> floats;
  axisB.AddOnValueChange(Recorder(seen));
  floatAxis.AddOnValueChange(Recorder(floats));
  // The second asset was never enabled, yet it reads this value and its subscriber hears of it,
  // because both handles lead to one slot. The float channel of the same name has a slot of its
  // own and keeps 7.
  axisA.SetValue({0.5f, -1});
  EXPECT_EQ(axisB.Value(), Engine::Vec2(0.5f, -1));
  EXPECT_THAT(seen, testing::ElementsAre(Engine::Vec2(0.5f, -1)));
  EXPECT_EQ(floatAxis.Value(), 7.0f);
  EXPECT_TRUE(floats.empty());
  EXPECT_EQ(DataProvider<Engine::Vec2>::GetValue("Axis"), Engine::Vec2(0.5f, -1));
}

TEST_F(DataChannelTest, ReadingAChannelNeverWrittenIsAnError) {
  auto& unloaded = W().Assets().Create<BoolData>("Touch");
  try {
    unloaded.Value();
    ADD_FAILURE() << "no error";
  } catch (const ChannelReadError& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr("\"Touch\" (bool) was never written"));
  }
  EXPECT_THROW(DataProvider<bool>::GetValue("Touch"), ChannelReadError);
  // Starts as true so that the later check on false proves the successful read really filled it
  // in.
  bool value = true;
  EXPECT_FALSE(DataProvider<bool>::TryGetValue("Touch", value));
  // Even a write of false counts as the first write and makes the channel readable, also through
  // the asset that failed before.
  DataProvider<bool>::SetValue("Touch", false);
  EXPECT_TRUE(DataProvider<bool>::TryGetValue("Touch", value));
  EXPECT_FALSE(value);
  EXPECT_FALSE(unloaded.Value());
}

TEST_F(DataChannelTest, CallbackRemovingItselfIsCalledInThatNotificationOnly) {
  auto& timer = MakeChannel<FloatData>(W(), "Timer", 0.0f);
  int selfCalls = 0, otherCalls = 0;
  // Declared before it is assigned because the callback captures it by reference to remove itself.
  Engine::Delegate<float> self;
  self = Engine::Delegate<float>::From(
      [&](float) {
        ++selfCalls;
        timer.RemoveOnValueChange(self);
      },
      &selfCalls);
  timer.AddOnValueChange(self);
  timer.AddOnValueChange(Engine::Delegate<float>::From([&](float) { ++otherCalls; }));
  // The first write reaches both callbacks even though one removes itself midway; the second
  // reaches only the other. That gives counts of 1 and 2.
  timer.SetValue(1);
  timer.SetValue(2);
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(otherCalls, 2);
}

TEST_F(DataChannelTest, CallbackAddedDuringANotificationWaitsForTheNext) {
  auto& timer = MakeChannel<FloatData>(W(), "Timer", 0.0f);
  int late = 0;
  Engine::Delegate<float> lateCallback = Engine::Delegate<float>::From([&](float) { ++late; });
  // The outer callback adds the late one on each write. The first addition takes effect with the
  // second write, and adding it again during that write does not raise the count above 1.
  timer.AddOnValueChange(
      Engine::Delegate<float>::From([&](float) { timer.AddOnValueChange(lateCallback); }));
  timer.SetValue(1);
  EXPECT_EQ(late, 0);
  timer.SetValue(2);
  EXPECT_EQ(late, 1);
}

// An engine behaviour serves as the target, so a delegate can be bound to something the world is
// able to destroy.
struct Watcher : Engine::Behaviour {
  int calls = 0;
  void OnChange(int) { ++calls; }
};

TEST_F(DataChannelTest, ACallbackIsHeldOnceAndOneRemovalUnsubscribesIt) {
  auto& score = MakeChannel<IntData>(W(), "Score", 0);
  auto& watcher = W().CreateObject("w").AddComponent<Watcher>();
  auto callback = Engine::Delegate<int>::Bind(&watcher, &Watcher::OnChange);
  score.AddOnValueChange(callback);
  // A separately built delegate with the same target and method counts as the same callback, so
  // the write below raises the count by one and not two.
  score.AddOnValueChange(
      Engine::Delegate<int>::Bind(&watcher, &Watcher::OnChange));  // same target and method
  score.SetValue(1);
  EXPECT_EQ(watcher.calls, 1);
  score.RemoveOnValueChange(callback);
  score.SetValue(2);
  EXPECT_EQ(watcher.calls, 1);
  score.RemoveOnValueChange(callback);  // not registered: nothing
  // Unsubscribing under a name that no channel uses must pass quietly too.
  DataProvider<int>::UnregisterOnValueChange("NoSuchChannel", callback);
}

TEST_F(DataChannelTest, CallbacksOfDestroyedObjectsAreSkipped) {
  auto& score = MakeChannel<IntData>(W(), "Score", 0);
  auto& watcher = W().CreateObject("w").AddComponent<Watcher>();
  score.AddOnValueChange(Engine::Delegate<int>::Bind(&watcher, &Watcher::OnChange));
  // The subscription is deliberately left in place; the test passes if the write after the frame
  // completes without reaching the watcher.
  Engine::Destroy(watcher.GetGameObject());
  Frame();
  score.SetValue(5);  // must not call into the destroyed watcher
}

TEST_F(DataChannelTest, NestedWritesNotifyInsideTheOuterWrite) {
  auto& a = MakeChannel<IntData>(W(), "A", 0);
  auto& b = MakeChannel<IntData>(W(), "B", 0);
  std::vector<std::string> log;
  a.AddOnValueChange(Engine::Delegate<int>::From([&](int v) {
    log.push_back("a " + std::to_string(v));
    b.SetValue(v * 10);
    // This is what ends the recursion. At 1 it writes 2, which notifies again from within; at 2 it
    // writes 2 once more, which is no change and so stays silent.
    a.SetValue(v + 1 < 3 ? v + 1 : v);  // writes itself again, nested
  }));
  b.AddOnValueChange(
      Engine::Delegate<int>::From([&](int v) { log.push_back("b " + std::to_string(v)); }));
  a.SetValue(1);
  // The log proves depth-first order: "b 10" comes before "a 2" because the write to b finishes
  // inside the callback for 1.
  EXPECT_THAT(log, testing::ElementsAre("a 1", "b 10", "a 2", "b 20"));
  EXPECT_EQ(a.Value(), 2);
}

TEST_F(DataChannelTest, ChangeEventIsTheEventRegistryEntryNamedAfterTheChannel) {
  EXPECT_EQ(DataProvider<float>::GetEventFromDataName("Speed"), "OnSpeedChange");
  auto& speed = MakeChannel<FloatData>(W(), "Speed", 0.0f);
  std::vector<float> seen;
  // A channel's change event is an ordinary event named "On", the channel name, then "Change", so
  // event subscribers receive channel writes as well.
  EventProvider<float>::RegisterEvent("OnSpeedChange", Recorder(seen));
  speed.SetValue(3);
  EventProvider<float>::Invoke("OnSpeedChange", 4);  // an event of that name reaches the same set
  EXPECT_THAT(seen, testing::ElementsAre(3.0f, 4.0f));
  EventProvider<float>::Invoke("NoSet", 1);
}

TEST_F(DataChannelTest, RegistriesBelongToTheirWorld) {
  auto& mine = MakeChannel<FloatData>(W(), "Speed", 1.0f);
  EXPECT_EQ(mine.Value(), 1.0f);  // caches this world's slot
  {
    // Creating a world makes it the current one, and channel access follows the current world and
    // not the one that made the asset.
    Engine::World next;
    EXPECT_THROW(mine.Value(), ChannelReadError);  // a new world starts empty
    DataProvider<float>::SetValue("Speed", 2.0f);
    EXPECT_EQ(mine.Value(), 2.0f);
  }
  // The other world and its registry are gone; a later world starts afresh.
  W().MakeCurrent();
  // The handle was last used in the other world, where it read 2. Getting 1 back shows that it
  // looks up its slot anew when the current world changes.
  EXPECT_EQ(mine.Value(), 1.0f);
  // The old world is gone before its successor is built, so the two never coexist. The test then
  // makes a fresh asset, as the earlier one came from the destroyed world.
  world_.reset();
  world_ = std::make_unique<Engine::World>();
  auto& again = W().Assets().Create<FloatData>("Speed");
  EXPECT_THROW(again.Value(), ChannelReadError);
  EXPECT_THROW(DataProvider<float>::GetValue("Speed"), ChannelReadError);
}

TEST_F(DataChannelTest, TextForms) {
  EXPECT_EQ(MakeChannel<BoolData>(W(), "b", true).ToString(), "True");
  EXPECT_EQ(MakeChannel<FloatData>(W(), "f", 0.5f).ToString(), "0.5");
  EXPECT_EQ(MakeChannel<Vector2Data>(W(), "v", Engine::Vec2(1, -0.25f)).ToString(), "(1, -0.25)");
  EXPECT_EQ(MakeChannel<QuaternionData>(W(), "q", Engine::kIdentity).ToString(), "(0, 0, 0, 1)");
  auto& s = MakeChannel<StringData>(W(), "s", std::string("x"));
  // Values of other types are converted to the channel's text form, so false becomes "False" with
  // a capital.
  s.FromObject(3);
  EXPECT_EQ(s.Value(), "3");
  s.FromObject(1.5f);
  EXPECT_EQ(s.Value(), "1.5");
  s.FromObject(false);
  EXPECT_EQ(s.Value(), "False");
  s.FromObject("text");
  EXPECT_EQ(s.Value(), "text");
  // A new quaternion channel defaults to the identity rotation, not to four zeros.
  EXPECT_EQ(QuaternionData().m_editorValue, Engine::kIdentity);
}

TEST_F(DataChannelTest, VectorsCompareExactlyPerComponentWithNaNEqual) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto& v = MakeChannel<Vector3Data>(W(), "v", Engine::Vec3(0));
  int changes = 0;
  v.AddOnValueChange(Engine::Delegate<Engine::Vec3>::From([&](Engine::Vec3) { ++changes; }));
  // The first vector differs from zero and notifies, and the second matches it, NaN included. The
  // third differs only by 1e-7 in z and still notifies, as there is no tolerance; the fourth
  // repeats it. That makes two changes.
  for (Engine::Vec3 x : {Engine::Vec3(nan, 0, 0), Engine::Vec3(nan, 0, 0),
                         Engine::Vec3(nan, 0, 1e-7f), Engine::Vec3(nan, 0, 1e-7f)})
    v.SetValue(x);
  EXPECT_EQ(changes, 2);
}

}  // namespace
