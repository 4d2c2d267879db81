/*
 * Runs coroutines and scheduled calls that belong to behaviours for a known number of frames and
 * checks when each goes on, stops or fails. StartRoutine runs a routine up to its first real wait,
 * so counts taken before any frame already include that segment; the world's frames resume the
 * rest. Results are kept in the owning component or in locals of the test, which the routines
 * reach by reference, so these must outlive the frames that run them. The running count at the end
 * shows that nothing was left behind.
 */
#include <gmock/gmock.h>

#include "support/world_fixture.hpp"

using namespace Engine;

namespace {

class RoutineTest : public TestSupport::WorldTest {};

struct Counter : Behaviour {
  int ticks = 0;
  std::vector<float> stamps;
};

// Never ends by itself, so it runs until it or its owner is stopped. After n frames ticks is 1 +
// n, the 1 coming from the start.
Routine TickEveryFrame(Counter& c) {
  for (;;) {
    ++c.ticks;
    co_await NextFrame{};
  }
}

// The stamp is game time for both kinds of wait, so after a realtime wait it need not equal the
// seconds waited.
Routine WaitThenStamp(Counter& c, float seconds, bool realtime) {
  if (realtime)
    co_await WaitSecondsRealtime(seconds);
  else
    co_await WaitSeconds(seconds);
  c.stamps.push_back(c.GetWorld().Time().time());
}

TEST_F(RoutineTest, RunsFirstSegmentAtOnceThenOncePerFrame) {
  auto& c = W().CreateObject("c").AddComponent<Counter>();
  c.StartRoutine(TickEveryFrame(c));
  EXPECT_EQ(c.ticks, 1);
  Frames(3);
  EXPECT_EQ(c.ticks, 4);
}

// Even a wait of zero seconds suspends: no stamp exists after the start, and one frame brings it.
TEST_F(RoutineTest, ZeroSecondWaitLastsOneFrame) {
  auto& c = W().CreateObject("c").AddComponent<Counter>();
  c.StartRoutine(WaitThenStamp(c, 0, false));
  EXPECT_TRUE(c.stamps.empty());
  Frame();
  ASSERT_EQ(c.stamps.size(), 1u);
}

TEST_F(RoutineTest, GameTimeWaitFollowsTimeScaleButRealtimeWaitDoesNot) {
  auto& c = W().CreateObject("c").AddComponent<Counter>();
  W().Time().SetTimeScale(0.5f);
  c.StartRoutine(WaitThenStamp(c, 1.0f, false));
  auto& r = W().CreateObject("r").AddComponent<Counter>();
  r.StartRoutine(WaitThenStamp(r, 1.0f, true));
  // At 1/60 s a frame, 61 frames are about 1.02 s of real time but only 0.51 s of game time at
  // scale 0.5. The next 60 bring game time to about 1.01 s, just past the wait.
  Frames(61);
  EXPECT_TRUE(c.stamps.empty());
  EXPECT_EQ(r.stamps.size(), 1u);
  Frames(60);
  ASSERT_EQ(c.stamps.size(), 1u);
  EXPECT_NEAR(c.stamps[0], 1.0f, 1.0f / 60);
}

TEST_F(RoutineTest, FixedStepWaitResumesOncePerStep) {
  auto& c = W().CreateObject("c").AddComponent<Counter>();
  // The lambda captures nothing and takes its data as a parameter. The closure is gone after this
  // statement, while parameters live on in the coroutine's frame.
  c.StartRoutine([](Counter& self) -> Routine {
    for (;;) {
      co_await WaitFixedStep{};
      self.stamps.push_back(self.GetWorld().Time().time());
    }
  }(c));
  W().Frame(0.1);  // five steps of 0.02 s
  ASSERT_EQ(c.stamps.size(), 5u);
  // Within a step, time() gives that step's time, so the fifth stamp is 5 x 0.02 = 0.1.
  EXPECT_NEAR(c.stamps[4], 0.1f, 1e-5);
}

struct Stopper : Behaviour {
  enum class How { Deactivate, Destroy, StopSelf, CancelOwn } how = How::Deactivate;
  int after = 0, callbacks = 0;
  RoutineId id;
};

TEST_F(RoutineTest, RoutinesAndCallsStopWithoutCallingBackWhenOwnerGoesAway) {
  for (bool destroy : {false, true}) {
    auto& c = W().CreateObject("c").AddComponent<Counter>();
    c.StartRoutine(TickEveryFrame(c));
    c.Invoke(
        "once", [&c] { c.stamps.push_back(-1); }, 0.05f);
    // This call repeats faster than the frames come, while the one above, due at 0.05 s, is still
    // pending after one frame. The owner thus goes away with a routine, a repeating call and a
    // waiting call.
    c.InvokeRepeating(
        "rep", [&c] { c.stamps.push_back(-2); }, 0.0f, 0.01f);
    Frame();
    int ticks = c.ticks;
    size_t calls = c.stamps.size();
    if (destroy) {
      W().Destroy(c.GetGameObject());
    } else {
      c.GetGameObject().SetActive(false);
    }
    Frames(10);
    // After Destroy the reference c leads to a component that is gone, so its counters are read
    // only in the other case. The running count at the end covers both.
    if (!destroy) {
      EXPECT_EQ(c.ticks, ticks);
      EXPECT_EQ(c.stamps.size(), calls);
      c.GetGameObject().SetActive(true);  // reactivation does not revive them
      Frames(10);
      EXPECT_EQ(c.ticks, ticks);
      EXPECT_EQ(c.stamps.size(), calls);
      EXPECT_FALSE(c.IsInvoking("rep"));
    }
  }
  EXPECT_EQ(W().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineThatStopsItsOwnerFinishesItsSegmentSafely) {
  for (auto how : {Stopper::How::Deactivate, Stopper::How::Destroy, Stopper::How::StopSelf}) {
    auto& s = W().CreateObject("s").AddComponent<Stopper>();
    s.how = how;
    // The id is stored only once StartRoutine returns. The routine therefore waits a frame before
    // it uses self.id; in its first segment the id would still be empty.
    s.id = s.StartRoutine([](Stopper& self) -> Routine {
      co_await NextFrame{};
      if (self.how == Stopper::How::Deactivate) self.GetGameObject().SetActive(false);
      if (self.how == Stopper::How::Destroy) Engine::Destroy(self.GetGameObject());
      if (self.how == Stopper::How::StopSelf) self.StopRoutine(self.id);
      ++self.after;  // still runs: the segment finishes
      co_await NextFrame{};
      ++self.after;  // never runs
    }(s));
    Frames(3);
    // A destroyed Stopper can no longer be read, so for that case only the running count below is
    // checked.
    if (how != Stopper::How::Destroy) {
      EXPECT_EQ(s.after, 1);
    }
  }
  EXPECT_EQ(W().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ScheduledCallsRepeatAndCancelFromInside) {
  auto& s = W().CreateObject("s").AddComponent<Stopper>();
  s.InvokeRepeating(
      "tick",
      [&s] {
        // Calls fall due at 0.1, 0.2 and 0.3 s, and the third cancels the series from inside
        // itself. Without that, the second that follows would bring about ten.
        if (++s.callbacks == 3) s.CancelInvoke("tick");
      },
      0.1f, 0.1f);
  RunFor(1.0);
  EXPECT_EQ(s.callbacks, 3);
  EXPECT_FALSE(s.IsInvoking("tick"));
}

TEST_F(RoutineTest, ErrorInALaterSegmentIsLoggedAndEndsTheRoutine) {
  ExpectErrors();
  auto& c = W().CreateObject("c").AddComponent<Counter>();
  c.StartRoutine([](Counter& self) -> Routine {
    co_await NextFrame{};
    ++self.ticks;
    throw std::runtime_error("boom");
  }(c));
  Frames(3);
  // The later frames do not resume the routine after its error, or ticks would not stay at 1.
  EXPECT_EQ(c.ticks, 1);
  EXPECT_TRUE(W().Log().Contains("boom"));
}

TEST_F(RoutineTest, EachKindOfErrorNamesItsOwnersPath) {
  ExpectErrors();
  // All three owners sit under one holder, so each message must carry a full path and not just the
  // object's name.
  Transform& holder = W().CreateObject("holder").GetTransform();
  auto& segment = W().CreateObject("segment", &holder).AddComponent<Counter>();
  segment.StartRoutine([]() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }());
  auto& condition = W().CreateObject("condition", &holder).AddComponent<Counter>();
  int checks = 0;
  condition.StartRoutine([](int& n) -> Routine {
    co_await WaitUntil([&n]() -> bool {
      // The check made at the start passes with n at 1; the one in the first frame raises it to 2
      // and throws. The failure thus happens in the world's frame, not in StartRoutine.
      if (++n > 1) throw std::runtime_error("no gate");
      return false;
    });
  }(checks));
  auto& call = W().CreateObject("call", &holder).AddComponent<Counter>();
  call.Invoke(
      "fail", [] { throw std::runtime_error("bad call"); }, 0);
  Frames(3);
  EXPECT_TRUE(W().Log().Contains("routine of holder/segment: boom"));
  EXPECT_TRUE(W().Log().Contains("routine of holder/condition: the awaited condition failed"));
  EXPECT_TRUE(W().Log().Contains("scheduled call of holder/call: bad call"));
}

TEST_F(RoutineTest, WaitUntilGoesOnAtOnceOrInTheFirstFrameItsConditionHolds) {
  auto& c = W().CreateObject("c").AddComponent<Counter>();
  bool open = true;
  c.StartRoutine([](Counter& self, bool& gate) -> Routine {
    co_await WaitUntil([&gate] { return gate; });
    ++self.ticks;  // already open: in the starting call
    // Closing the gate in the same segment makes the next wait suspend, since the first one passed
    // without waiting.
    gate = false;
    co_await WaitUntil([&gate] { return gate; });
    // The frame number is stored here instead of a time, so the test can name the exact frame.
    self.stamps.push_back(static_cast<float>(self.GetWorld().Time().frameCount()));
  }(c, open));
  EXPECT_EQ(c.ticks, 1);
  Frames(5);
  EXPECT_TRUE(c.stamps.empty());
  open = true;
  // Read before the frame runs, which raises the counter by one; the routine must go on in that
  // very frame.
  int64_t frame = W().Time().frameCount() + 1;
  Frame();
  ASSERT_EQ(c.stamps.size(), 1u);
  EXPECT_EQ(c.stamps[0], static_cast<float>(frame));
  EXPECT_EQ(W().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AConditionThatThrowsEndsTheRoutineWithALoggedError) {
  ExpectErrors();
  auto& c = W().CreateObject("c").AddComponent<Counter>();
  int checks = 0;
  c.StartRoutine([](Counter& self, int& n) -> Routine {
    co_await WaitUntil([&n]() -> bool {
      if (++n > 1) throw std::runtime_error("no gate");
      return false;
    });
    ++self.ticks;
  }(c, checks));
  Frames(3);
  EXPECT_EQ(c.ticks, 0);
  // One check at the start and one in the first frame; the two frames after the error make no
  // more.
  EXPECT_EQ(checks, 2);
  EXPECT_TRUE(W().Log().Contains("no gate"));
  EXPECT_EQ(W().Routines().RunningCount(), 0u);
}

// With zero frames it never suspends and ends in its first segment. The name is taken by value, so
// the coroutine holds its own copy for the line written after the waits.
Routine Steps(int frames, std::vector<std::string>& journal, std::string name) {
  journal.push_back(name + " starts");
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  journal.push_back(name + " ends");
}

TEST_F(RoutineTest, ARoutineAwaitsAnotherToItsEnd) {
  auto& c = W().CreateObject("c").AddComponent<Counter>();
  std::vector<std::string> journal;
  c.StartRoutine([](Counter& self, std::vector<std::string>& j) -> Routine {
    co_await Steps(0, j, "quick");  // ends in its first segment: no wait at all
    j.push_back("after quick");
    co_await Steps(2, j, "slow");
    j.push_back("after slow at frame " + std::to_string(self.GetWorld().Time().frameCount()));
  }(c, journal));
  EXPECT_THAT(journal,
              testing::ElementsAre("quick starts", "quick ends", "after quick", "slow starts"));
  // "slow" has already started and waits two frames, so it ends in frame start + 2. The third
  // frame shows that nothing more is written.
  int64_t start = W().Time().frameCount();
  Frames(3);
  // The awaiting routine goes on in the frame the awaited one ends, though it runs first.
  EXPECT_THAT(journal, testing::ElementsAre("quick starts", "quick ends", "after quick",
                                            "slow starts", "slow ends",
                                            "after slow at frame " + std::to_string(start + 2)));
  EXPECT_EQ(W().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, WaitForRoutineEndsWhenTheOtherIsStoppedOrItsOwnerGoes) {
  auto& c = W().CreateObject("c").AddComponent<Counter>();
  auto& other = W().CreateObject("other").AddComponent<Counter>();
  RoutineId forever = other.StartRoutine(TickEveryFrame(other));
  RoutineId second = other.StartRoutine(TickEveryFrame(other));
  c.StartRoutine([](Counter& self, RoutineId a, RoutineId b) -> Routine {
    // A default id belongs to no running routine, so the wait is over at once and ticks is 1
    // before any frame.
    co_await WaitForRoutine(RoutineId{});  // a stale id: on at once
    ++self.ticks;
    co_await WaitForRoutine(a);
    ++self.ticks;
    co_await WaitForRoutine(b);
    ++self.ticks;
  }(c, forever, second));
  EXPECT_EQ(c.ticks, 1);
  Frames(3);
  EXPECT_EQ(c.ticks, 1);
  // A stopped routine counts as ended for whoever waits on it, and the waiting one goes on in the
  // next frame. It then waits on b, which is still running.
  other.StopRoutine(forever);
  Frame();
  EXPECT_EQ(c.ticks, 2);
  other.GetGameObject().SetActive(false);  // stops `second` with its owner
  Frame();
  EXPECT_EQ(c.ticks, 3);
}

TEST_F(RoutineTest, StoppingTheAwaitingRoutinesOwnerStopsTheAwaitedOneToo) {
  auto& c = W().CreateObject("c").AddComponent<Counter>();
  std::vector<std::string> journal;
  c.StartRoutine([](std::vector<std::string>& j) -> Routine {
    co_await Steps(5, j, "inner");
    j.push_back("after inner");
  }(journal));
  Frame();
  c.GetGameObject().SetActive(false);
  // Ten frames are more than the five the inner routine needed, so it would have written its end
  // if it were still alive. The running count shows that neither routine remains.
  Frames(10);
  EXPECT_THAT(journal, testing::ElementsAre("inner starts"));
  EXPECT_EQ(W().Routines().RunningCount(), 0u);
}

}  // namespace
