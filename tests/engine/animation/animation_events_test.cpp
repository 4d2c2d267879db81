/*
 * Checks that events placed on a clip call a component's methods by name while the animator plays
 * it. The playback tests give a one-state controller a clip with events, run frames, and compare
 * what the Receiver on the root object recorded. The last test leaves the animator out and asks
 * EventsPassed which events lie between two points of playback.
 */
#include <gmock/gmock.h>

#include "engine/animation/animation_events.hpp"
#include "engine/animation/animation_fixture.hpp"
#include "engine/content/registration.hpp"
#include "engine/core/assert.hpp"

using namespace Engine;
using AnimationTest::AnimationFixture;
using testing::ElementsAre;

namespace {

// Each call is kept as text, so one comparison covers the method, its argument and the order.
struct Receiver : Behaviour {
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping"); }
  void TakeInt(int v) { calls.push_back("Int " + std::to_string(v)); }
  // std::to_string(2.5f) gives "2.500000"; the first four characters leave "2.50".
  void TakeFloat(float v) { calls.push_back("Float " + std::to_string(v).substr(0, 4)); }
  void TakeString(std::string v) { calls.push_back("String " + v); }
  void Stop() {
    calls.push_back("Stop");
    GetComponent<Animator>()->SetEnabled(false);
  }
  void BreakContract() { TK_ASSERT(false, "contract broken"); }
};

class AnimationEventsTest : public AnimationFixture {
 protected:
  void SetUp() override {
    AnimationFixture::SetUp();
    Register<Receiver>::Component("AnimationTestReceiver")
        .Base<Behaviour>()
        .Method("Ping", &Receiver::Ping)
        .Method("TakeInt", &Receiver::TakeInt)
        .Method("TakeFloat", &Receiver::TakeFloat)
        .Method("TakeString", &Receiver::TakeString)
        .Method("Stop", &Receiver::Stop)
        .Method("BreakContract", &Receiver::BreakContract);
    receiver = &root->AddComponent<Receiver>();
  }
  // Every event carries all three parameters, so the handler's signature decides which one
  // arrives: 7, 2.5 or "hi".
  static AnimationEvent Event(float time, std::string name) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(name);
    e.intParameter = 7;
    e.floatParameter = 2.5f;
    e.stringParameter = "hi";
    return e;
  }
  Receiver* receiver = nullptr;
};

TEST_F(AnimationEventsTest, EventsCallMethodsByNameWithTheirParameterInTimeOrder) {
  AnimationClip& clip = HoldClip("clip", 0, 1);
  // Two events share 0.5 s; they are expected in list order.
  clip.events = {Event(0, "Ping"), Event(0.5f, "TakeInt"), Event(0.5f, "TakeFloat"),
                 Event(0.75f, "TakeString")};
  AnimatorController& c = Controller();
  c.states = {State("S", clip)};
  AddAnimator(c);
  Frame();
  EXPECT_THAT(receiver->calls, ElementsAre("Ping"));
  RunFor(0.6);
  EXPECT_THAT(receiver->calls, ElementsAre("Ping", "Int 7", "Float 2.50"));
  // About 1.6 s have now run on a 1 s clip, so a wrapped clip would have called Ping again.
  RunFor(1);
  EXPECT_THAT(receiver->calls, ElementsAre("Ping", "Int 7", "Float 2.50", "String hi"))
      << "a clip that does not loop fires its events once";
}

TEST_F(AnimationEventsTest, AnAssertInAHandlerStopsTheRun) {
  AnimationClip& clip = HoldClip("clip", 0, 1);
  clip.events = {Event(0, "BreakContract")};
  AnimatorController& c = Controller();
  c.states = {State("S", clip)};
  AddAnimator(c);
  // The exception has to travel from the handler through the animator's frame to reach this line.
  EXPECT_THROW(Frame(), AssertionError);
}

TEST_F(AnimationEventsTest, LoopingClipsFireOncePerLoop) {
  AnimationClip& clip = HoldClip("clip", 0, 0.5f, true);
  clip.events = {Event(0.25f, "Ping")};
  AnimatorController& c = Controller();
  c.states = {State("S", clip)};
  AddAnimator(c);
  RunFor(1.2);
  EXPECT_EQ(receiver->calls.size(), 2u);  // at 0.25 and 0.75 s
  RunFor(0.1);
  EXPECT_EQ(receiver->calls.size(), 3u);
}

TEST_F(AnimationEventsTest, AnEventWithoutReceiverWarnsOnce) {
  AnimationClip& clip = HoldClip("clip", 0, 0.1f, true);
  clip.events = {Event(0.05f, "Nobody")};
  AnimatorController& c = Controller();
  c.states = {State("S", clip)};
  AddAnimator(c);
  // The 0.1 s loop passes the event about five times, yet one warning is expected.
  RunFor(0.5);
  EXPECT_EQ(W().Log().CountContaining("no receiver for animation event Nobody"), 1);
}

TEST_F(AnimationEventsTest, AHandlerThatDisablesTheAnimatorStopsTheRest) {
  AnimationClip& clip = HoldClip("clip", 0, 1);
  // Both events fall due in the same frame, so the animator must notice the disabling between two
  // calls, not between two frames.
  clip.events = {Event(0.1f, "Stop"), Event(0.1f, "Ping")};
  AnimatorController& c = Controller();
  c.states = {State("S", clip)};
  AddAnimator(c);
  RunFor(0.5);
  EXPECT_THAT(receiver->calls, ElementsAre("Stop"));
}

TEST_F(AnimationEventsTest, EventsPassedFollowTheDirectionAndLoops) {
  AnimationClip& clip = HoldClip("clip", 0, 2, true);
  clip.events = {Event(0.5f, "a"), Event(1.5f, "b")};
  // The range is counted in loops, not seconds: on this 2 s clip "a" sits at 0.25 and "b" at 0.75.
  // The start is excluded and the end included, so adjoining ranges never report an event twice.
  auto names = [&](double from, double to) {
    std::vector<const AnimationEvent*> out;
    EventsPassed(clip, from, to, out);
    std::string s;
    for (const AnimationEvent* e : out) s += e->functionName;
    return s;
  };
  EXPECT_EQ(names(0, 0.25), "a");
  EXPECT_EQ(names(0.25, 0.75), "b");
  // From 0.5 to 1.3 playback meets b at 0.75, then a of the second loop at 1.25.
  EXPECT_EQ(names(0.5, 1.3), "ba");
  EXPECT_EQ(names(1, 0), "ba") << "backwards meets b first";
  EXPECT_EQ(names(0.25, 0.25), "");
  clip.loop = false;
  EXPECT_EQ(names(0.5, 1.3), "b");
}

}  // namespace
