/*
 * Checks how delayed calls, polling and component lookup behave when they hang off a live
 * behaviour. The fixture puts a fresh Host into the test world, and the tests step that world
 * frame by frame while counters captured by reference record when the callbacks run. Timing is
 * measured in frames or seconds of the world's clock, so the results don't depend on the speed of
 * the machine.
 */
#include <gmock/gmock.h>

#include "framework/utilities/behaviour_extensions.hpp"
#include "support/world_fixture.hpp"

using namespace Orvessa::Internal::Utilities;

namespace {

struct Host : Engine::Behaviour {};
struct Extra : Engine::Behaviour {};

class BehaviourExtensionsTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    host = &W().CreateObject("host").AddComponent<Host>();
  }
  Host* host = nullptr;
};

TEST_F(BehaviourExtensionsTest, InvokeWithZeroSecondsLandsInTheNextFrame) {
  int calls = 0;
  BehaviourExtensions::Invoke(
      *host, [&] { ++calls; }, 0);
  EXPECT_EQ(calls, 0);
  Frame();
  EXPECT_EQ(calls, 1);
  Frames(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(BehaviourExtensionsTest, InvokeWaitsGameTimeOrRealTime) {
  W().Time().SetTimeScale(0.5f);
  float scaledAt = -1, realAt = -1;
  BehaviourExtensions::Invoke(
      *host, [&] { scaledAt = W().Time().unscaledTime(); }, 1.0f, true);
  // The last argument picks the clock: true counts scaled game time, false counts real time. At
  // scale 0.5 one game second lasts two real ones, hence the expected 2.0 and 1.0 below.
  BehaviourExtensions::Invoke(
      *host, [&] { realAt = W().Time().unscaledTime(); }, 1.0f, false);
  // 130 frames of 1/60 s are about 2.17 s, just enough for the slower of the two calls to land.
  Frames(130);
  EXPECT_NEAR(realAt, 1.0f, 1.0f / 60 + 1e-4);
  EXPECT_NEAR(scaledAt, 2.0f, 1.0f / 60 + 1e-4);
}

TEST_F(BehaviourExtensionsTest, InvokeWithoutCallbackJustEnds) {
  BehaviourExtensions::Invoke(*host, nullptr, 0);
  Frame();
  EXPECT_EQ(W().Routines().RunningCount(), 0u);
}

TEST_F(BehaviourExtensionsTest, PollingChecksAtOnceThenOncePerFrameWithIntervalZero) {
  int checks = 0, calls = 0;
  bool ready = true;
  BehaviourExtensions::StartPolling(
      *host, [&] { return ++checks, ready; }, [&] { ++calls; }, 0);
  EXPECT_EQ(calls, 1);  // already true: called back inside StartPolling
  EXPECT_EQ(checks, 1);

  checks = calls = 0;
  ready = false;
  BehaviourExtensions::StartPolling(
      *host, [&] { return ++checks, ready; }, [&] { ++calls; }, 0);
  EXPECT_EQ(checks, 1);
  // One check was made inside StartPolling and three frames add three more, giving 4. The frame
  // that sees ready as true makes the fifth, and the count then stays at 5 because the routine has
  // ended.
  Frames(3);
  EXPECT_EQ(checks, 4);
  EXPECT_EQ(calls, 0);
  ready = true;
  Frame();
  EXPECT_EQ(calls, 1);
  Frames(2);
  EXPECT_EQ(checks, 5);
}

TEST_F(BehaviourExtensionsTest, PollingWithoutConditionCallsBackAtOnce) {
  int calls = 0;
  BehaviourExtensions::StartPolling(
      *host, nullptr, [&] { ++calls; }, 1.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(BehaviourExtensionsTest, PollingIntervalIsGameSeconds) {
  int checks = 0;
  BehaviourExtensions::StartPolling(
      *host, [&] { return ++checks, false; }, nullptr, 0.5f);
  RunFor(2.0);
  EXPECT_EQ(checks, 5);  // at 0, 0.5, 1, 1.5, 2
}

TEST_F(BehaviourExtensionsTest, RoutinesStopWithoutCallingBackWhenTheirOwnerGoesAway) {
  struct Case {
    const char* name;
    void (*end)(Host&);
  };
  for (Case c : {Case{"deactivated", [](Host& h) { h.GetGameObject().SetActive(false); }},
                 Case{"destroyed", [](Host& h) { Engine::Destroy(h.GetGameObject()); }}}) {
    Host& owner = W().CreateObject(c.name).AddComponent<Host>();
    int invoked = 0, polled = 0;
    BehaviourExtensions::Invoke(
        owner, [&] { ++invoked; }, 0.1f);
    BehaviourExtensions::StartPolling(
        owner, [] { return false; }, [&] { ++polled; }, 0);
    c.end(owner);
    // Twenty frames are about 0.33 s, well past the 0.1 s delay, so a routine that outlived its
    // owner would have fired by now.
    Frames(20);
    EXPECT_EQ(invoked, 0) << c.name;
    EXPECT_EQ(polled, 0) << c.name;
  }
}

TEST_F(BehaviourExtensionsTest, GetOrAddComponentAddsOnlyWhenMissing) {
  Extra& added = BehaviourExtensions::GetOrAddComponent<Extra>(*host);
  // Comparing addresses shows that both helpers return the existing component rather than an equal
  // new one.
  EXPECT_EQ(&BehaviourExtensions::GetOrAddComponent<Extra>(*host), &added);
  EXPECT_EQ(&SceneObjectExtensions::GetOrAddComponent<Extra>(host->GetGameObject()), &added);
  EXPECT_EQ(host->GetGameObject().GetComponents<Extra>().size(), 1u);
}

}  // namespace
