/*
 * Runs sequences inside a test world, frame by frame, and compares what they drove with the place
 * their timeline should have reached. Tweens and callbacks are laid on a timeline through chained
 * calls on a SequenceHandle, then Frame, Frames, RunFor or PlayUntil moves the clock. The driven
 * values live in components (Probe, CameraBlend, Replacer) that also own the sequences, and
 * callbacks leave their traces in logs or counters. Building has to be finished before the first
 * frame, because a begun sequence refuses further insertions.
 */
#include <gmock/gmock.h>

#include "support/tween_probe.hpp"
#include "support/world_fixture.hpp"

using namespace Engine;
using testing::ElementsAre;
using TweenTests::MakeProbe;
using TweenTests::Probe;
using TweenTests::TweenValue;

namespace {

class SequenceTest : public TestSupport::WorldTest {
 protected:
  /// Frames of 1/60 s real time until the sequence has played `seconds`.
  void PlayUntil(const SequenceHandle& seq, double seconds) {
    // The loop watches the sequence's own elapsed time instead of counting frames, since a slowed
    // clock changes how many frames are needed. The 1e-9 keeps rounding from costing an extra
    // frame, and the guard ends the loop if the clock stands still. The last frame can overshoot,
    // so callers read Elapsed() again for exact expectations.
    for (int guard = 0; guard < 100000 && seq.IsActive() && seq.Elapsed() + 1e-9 < seconds; ++guard)
      Frame();
  }
};

// The boss view: two camera weights, the time scale and the physics step length on one
// timeline. Both time tweens use the world clock they slow down.
struct CameraBlend : Behaviour {
  // Camera 0 starts with the full weight. GoToCamera drives the pair to 1 - index and index, so
  // the index has to be 0 or 1.
  float weights[2] = {1, 0};
  SequenceHandle seq;

  // The member pointers let one function drive either time value. The getter is merely stored here
  // and runs when the tween begins, so a tween placed late on the timeline starts from whatever
  // value it finds then.
  TweenHandle Setting(float (Time::*get)() const, void (Time::*set)(float), float to,
                      float duration) {
    Time* time = &GetWorld().Time();
    return TweenFloat(
        *this, [time, get] { return (time->*get)(); }, [time, set](float v) { (time->*set)(v); },
        to, duration);
  }
  TweenHandle Weight(int i, float to, float duration) {
    return TweenFloat(
        *this, [this, i] { return weights[i]; }, [this, i](float v) { weights[i] = v; }, to,
        duration);
  }
  void GoToCamera(int index, float duration, float slowMoDuration) {
    // The old timeline has to stop before the new one is built, or both would write the same
    // weights. Killing leaves the values where they stand, and the new tweens start from there. On
    // the first call the handle is still empty.
    seq.Kill();
    seq = MakeSequence(*this);
    seq.Insert(0, Weight(0, 1.0f - index, duration))
        .Insert(0, Weight(1, static_cast<float>(index), duration));
    if (slowMoDuration <= 0) return;
    // A slow motion of 2 s gives q = 0.5: the clock slows from 0 to 0.5, holds until 0.75 * 2 =
    // 1.5 and recovers until 2.0.
    float q = slowMoDuration * 0.25f;
    seq.Insert(0, Setting(&Time::timeScale, &Time::SetTimeScale, 0.3f, q))
        .Insert(0, Setting(&Time::fixedDeltaTime, &Time::SetFixedDeltaTime, 0.006f, q))
        .Insert(0.75f * slowMoDuration, Setting(&Time::timeScale, &Time::SetTimeScale, 1.0f, q))
        .Insert(0.75f * slowMoDuration,
                Setting(&Time::fixedDeltaTime, &Time::SetFixedDeltaTime, 0.02f, q));
  }
};

TEST_F(SequenceTest, BossSlowMotionTimeline) {
  CameraBlend& cams = W().CreateObject("frame").AddComponent<CameraBlend>();
  Time& time = W().Time();
  cams.GoToCamera(1, 1.5f, 2);
  // The duration is the latest end on the timeline: the weights finish at 1.5, the restoring time
  // tweens at 1.5 + 0.5.
  EXPECT_FLOAT_EQ(cams.seq.Duration(), 2.0f);
  auto eased = [](double t) { return EaseValue(kDefaultEase, static_cast<float>(t)); };

  PlayUntil(cams.seq, 0.5);
  // Frames rarely land exactly on the requested second, so the expected weights are computed from
  // the time really reached. The slowing tweens are over by now, hence the exact comparisons for
  // the two time values.
  double e = cams.seq.Elapsed();
  double realAtHalf = time.unscaledTimeAsDouble();
  EXPECT_FLOAT_EQ(time.timeScale(), 0.3f);
  EXPECT_FLOAT_EQ(time.fixedDeltaTime(), 0.006f);
  EXPECT_NEAR(cams.weights[1], eased(e / 1.5), 1e-5);
  EXPECT_NEAR(cams.weights[0], 1 - eased(e / 1.5), 1e-5);

  PlayUntil(cams.seq, 1.5);
  e = cams.seq.Elapsed();
  EXPECT_FLOAT_EQ(cams.weights[1], 1);
  EXPECT_FLOAT_EQ(cams.weights[0], 0);
  // The recovery covers 0.7 of time scale and 0.014 s of step length over half a second, starting
  // at 1.5 on the timeline.
  EXPECT_NEAR(time.timeScale(), 0.3f + 0.7f * eased((e - 1.5) / 0.5), 1e-5);
  EXPECT_NEAR(time.fixedDeltaTime(), 0.006f + 0.014f * eased((e - 1.5) / 0.5), 1e-6);
  // A second of sequence time at a third of the pace takes three and a third real seconds.
  EXPECT_NEAR(time.unscaledTimeAsDouble() - realAtHalf, 1.0 / 0.3, 2.0 / 60);

  PlayUntil(cams.seq, 2.0);
  EXPECT_FALSE(cams.seq.IsActive());
  EXPECT_FLOAT_EQ(time.timeScale(), 1);
  EXPECT_FLOAT_EQ(time.fixedDeltaTime(), 0.02f);
  // The held second costs about 3.33 real seconds, and the two half-second ramps, which never run
  // above full pace, add at least 0.5 each.
  EXPECT_GT(time.unscaledTimeAsDouble(), 4.0);
}

TEST_F(SequenceTest, RestartingTheBlendMidwayKeepsTheReachedValues) {
  CameraBlend& cams = W().CreateObject("frame").AddComponent<CameraBlend>();
  Time& time = W().Time();
  cams.GoToCamera(1, 1.5f, 2);
  PlayUntil(cams.seq, 0.25);
  // A level start: back to camera 0 without slow motion, time scale set by hand.
  SequenceHandle old = cams.seq;
  // This kills the running timeline in the middle of its first ramp. The copied handle still
  // refers to the killed sequence and so must report it as inactive.
  cams.GoToCamera(0, 1.5f, 0);
  // Without slow motion the new sequence holds no time tweens, so nothing else would bring the
  // time scale back to 1. The step length is left alone on purpose, and it must still have exactly
  // the reached value two seconds later.
  time.SetTimeScale(1);
  EXPECT_FALSE(old.IsActive());
  float step = time.fixedDeltaTime();
  float weight1 = cams.weights[1];
  EXPECT_GT(step, 0.006f);
  EXPECT_LT(step, 0.02f);
  EXPECT_GT(weight1, 0);
  Frame();
  EXPECT_LT(cams.weights[1], weight1);  // from the reached weight, not from 1
  RunFor(2);
  EXPECT_FLOAT_EQ(time.timeScale(), 1);
  EXPECT_EQ(time.fixedDeltaTime(), step);
  EXPECT_FLOAT_EQ(cams.weights[0], 1);
  EXPECT_FLOAT_EQ(cams.weights[1], 0);
}

TEST_F(SequenceTest, TweenInsertedLaterStartsFromTheValueWhenReached) {
  // A music change: fade out, switch at 3 s, fade in from silence at 4 s.
  Probe& source = MakeProbe(W(), 0.8f);
  SequenceHandle seq = MakeSequence(source)
                           .Insert(0, TweenValue(source, 0, 3).SetEase(Ease::Linear))
                           .InsertCallback(3, [&source] { source.calls.push_back("switch"); })
                           .Insert(4, TweenValue(source, 0.5f, 5).SetEase(Ease::Linear));
  // The second fade starts at 4 and lasts 5, which makes 9; the silent gap between 3 and 4 belongs
  // to the timeline.
  EXPECT_FLOAT_EQ(seq.Duration(), 9);
  RunFor(1.5);
  EXPECT_NEAR(source.value, 0.4f, 1e-3);
  RunFor(2);
  EXPECT_THAT(source.calls, ElementsAre("switch"));
  // At 3.5 s the first fade is over and the second has not begun, so the value rests at 0.
  EXPECT_FLOAT_EQ(source.value, 0);
  RunFor(1);
  source.value = 0.1f;  // the second fade has begun already: its start (0) is kept
  RunFor(2.5);
  // At 7 s the second fade is 3/5 through: 0.6 * 0.5 = 0.3. Had it started from the 0.1 written by
  // hand, it would stand at 0.34.
  EXPECT_NEAR(source.value, 0.3f, 1e-3);

  // A second request at 2 s kills the first where it stands and fades from there.
  Probe& other = MakeProbe(W(), 0.8f);
  SequenceHandle first =
      MakeSequence(other).Insert(0, TweenValue(other, 0, 3).SetEase(Ease::Linear));
  RunFor(2);
  first.Kill();
  float reached = other.value;
  // Two of three seconds are gone, so a third of 0.8 is left, about 0.267. The next fade takes a
  // full 3 s from there, and after 1.5 s half of it remains.
  EXPECT_NEAR(reached, 0.8f / 3, 1e-3);
  MakeSequence(other).Insert(0, TweenValue(other, 0, 3).SetEase(Ease::Linear));
  RunFor(1.5);
  EXPECT_NEAR(other.value, reached / 2, 1e-3);
}

TEST_F(SequenceTest, CallbacksFireInTimelineOrderEvenWithinOneFrame) {
  Probe& p = MakeProbe(W());
  auto log = [&p](std::string s) { return [&p, s] { p.calls.push_back(s); }; };
  // The calls are inserted out of order. They must run by time, with b1 before b2 because equal
  // times keep their order of insertion, and the appended call lands at the end, 0.3, behind c.
  MakeSequence(p)
      .InsertCallback(0.3f, log("c"))
      .InsertCallback(0.1f, log("a"))
      .InsertCallback(0.2f, log("b1"))
      .InsertCallback(0.2f, log("b2"))
      .AppendCallback(log("end"));
  W().Time().SetTimeScale(5);
  W().Time().SetFixedDeltaTime(0.1f);  // so the step cap does not hold game time back
  Frame(0.1);                          // 0.5 s of game time in one frame
  EXPECT_THAT(p.calls, ElementsAre("a", "b1", "b2", "c", "end"));
}

TEST_F(SequenceTest, TimedCallOnlyRunsAtItsTimeOnGameTime) {
  Probe& p = MakeProbe(W());
  MakeSequence(p).InsertCallback(1.0f, [&p] { p.calls.push_back("remove"); });
  W().Time().SetTimeScale(0.5f);
  // At half pace a frame adds 1/120 s of game time: 119 frames fall just short of 1 s and the next
  // one reaches it.
  Frames(119);
  EXPECT_TRUE(p.calls.empty());
  Frame();
  EXPECT_THAT(p.calls, ElementsAre("remove"));
}

TEST_F(SequenceTest, LoopsReplayCallbacksAndRewindTweens) {
  Probe& p = MakeProbe(W(), 0);
  int hits = 0;
  MakeSequence(p)
      .Insert(0.5f, TweenValue(p, 1, 0.5f).SetEase(Ease::Linear))
      .InsertCallback(0.25f, [&hits] { ++hits; })
      .SetLoops(3, LoopType::Restart);
  RunFor(0.9);
  // One pass lasts 1 s. At 0.9 the tween, which starts at 0.5, is 0.4/0.5 = 0.8 through.
  EXPECT_NEAR(p.value, 0.8f, 1e-3);
  RunFor(0.35);  // 1.25: second loop, before its tween starts again
  EXPECT_EQ(hits, 2);
  // The restart has put the value back to its start, although the tween itself is not due again
  // before 1.5.
  EXPECT_FLOAT_EQ(p.value, 0);
  RunFor(2);
  EXPECT_EQ(hits, 3);
  EXPECT_FLOAT_EQ(p.value, 1);

  // Yo-yo: the call is met going there and coming back.
  Probe& q = MakeProbe(W(), 0);
  int crossings = 0;
  MakeSequence(q)
      .Insert(0, TweenValue(q, 1, 1).SetEase(Ease::Linear))
      .InsertCallback(0.5f, [&crossings] { ++crossings; })
      .SetLoops(2, LoopType::Yoyo);
  // The second pass runs backwards, so 1.25 s stands at position 0.75. The call at 0.5 is met at
  // 0.5 s and again at 1.5 s.
  RunFor(1.25);
  EXPECT_NEAR(q.value, 0.75f, 1e-3);
  RunFor(1);
  EXPECT_EQ(crossings, 2);
  EXPECT_FLOAT_EQ(q.value, 0);
}

TEST_F(SequenceTest, EndlessYoyoFlashNeverCompletes) {
  Probe& p = MakeProbe(W(), 0.2f);
  SequenceHandle seq = MakeSequence(p)
                           .Insert(0, TweenValue(p, 0.7f, 0.2f))
                           .SetLoops(kEndlessLoops, LoopType::Yoyo)
                           .OnComplete([&p] { ++p.completions; });
  // Both start beyond the opposite end of the expected range, so the first sample replaces them.
  float low = 1, high = 0;
  for (int i = 0; i < 600; ++i) {
    Frame();
    low = std::min(low, p.value);
    high = std::max(high, p.value);
    // A pass of 0.2 s is 12 frames, so every twelfth sample is a turning point: frame 11 stands at
    // 0.7, frame 23 at 0.2, and so on.
    if (i % 12 == 11) {
      EXPECT_NEAR(p.value, (i / 12) % 2 == 0 ? 0.7f : 0.2f, 1e-4) << i;
    }
  }
  EXPECT_TRUE(seq.IsPlaying());
  EXPECT_EQ(p.completions, 0);
  EXPECT_NEAR(low, 0.2f, 1e-4);
  EXPECT_NEAR(high, 0.7f, 1e-4);
}

// Holds both handles in a component, so that a running callback can reach them, kill them and
// store a new sequence in the same field.
struct Replacer : Behaviour {
  SequenceHandle seq;
  SequenceHandle other;
  std::vector<std::string> log;
  float value = 0;
};

TEST_F(SequenceTest, CallbackMayKillAndReplaceItsOwnSequence) {
  Replacer& r = W().CreateObject("r").AddComponent<Replacer>();
  auto note = [&r](const char* s) { return [&r, s] { r.log.push_back(s); }; };
  r.seq = MakeSequence(r)
              .InsertCallback(0.5f,
                              [&r, note] {
                                r.log.push_back("A@0.5");
                                // Killing the sequence from inside its own callback must also drop
                                // its remaining calls, including the second one due at the same
                                // 0.5.
                                r.seq.Kill();
                                r.other.Kill();  // a later slot, due in this same frame
                                // The callback goes on using its captures r and note after the
                                // kill, so the running callable has to stay alive until it
                                // returns.
                                r.seq = MakeSequence(r)
                                            .InsertCallback(0, note("B@0"))
                                            .Insert(0, TweenFloat(
                                                           r, [&r] { return r.value; },
                                                           [&r](float v) { r.value = v; }, 1, 0.5f))
                                            .InsertCallback(0.25f, note("B@0.25"));
                              })
              .InsertCallback(0.5f, note("A@0.5 second"))
              .InsertCallback(0.6f, note("A@0.6"));
  r.other = MakeSequence(r).InsertCallback(0.5f, note("other@0.5"));
  RunFor(0.5);
  EXPECT_THAT(r.log, ElementsAre("A@0.5", "B@0"));  // the new one begins in the same update
  RunFor(1);
  EXPECT_THAT(r.log, ElementsAre("A@0.5", "B@0", "B@0.25"));
  EXPECT_FLOAT_EQ(r.value, 1);
  EXPECT_FALSE(r.seq.IsActive());
  // Killed and finished sequences alike must be gone from the runner, or replaced ones would pile
  // up.
  EXPECT_EQ(W().Get<TweenRunner>().ActiveSequenceCount(), 0u);
}

TEST_F(SequenceTest, CompletionCallbackMayStartTheNextTweenInTheSameField) {
  Probe& p = MakeProbe(W(), 0);
  TweenHandle field;
  // The function captures itself by reference to pass itself on, which is why it needs a named
  // std::function that outlives the tweens. Four tweens of 0.25 s raise the value to 1, 2, 3 and
  // 4; the fourth completion starts no other.
  std::function<void()> next = [&] {
    if (++p.completions < 4) field = TweenValue(p, p.value + 1, 0.25f).OnComplete(next);
  };
  field = TweenValue(p, 1, 0.25f).OnComplete(next);
  RunFor(1.1);
  EXPECT_EQ(p.completions, 4);
  EXPECT_FLOAT_EQ(p.value, 4);
}

TEST_F(SequenceTest, AppendPlacesAtTheEndAndZeroLengthSequencesFinishOnce) {
  Probe& p = MakeProbe(W());
  SequenceHandle seq = MakeSequence(p);
  seq.Append(TweenValue(p, 1, 0.5f)).AppendInterval(0.25f).Append(TweenValue(p, 0, 0.5f));
  // Appending adds up: 0.5 + 0.25 + 0.5.
  EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);

  int calls = 0;
  // An endless loop of zero length could repeat forever within one frame. It has to finish after a
  // single pass instead.
  SequenceHandle instant =
      MakeSequence(p).AppendCallback([&calls] { ++calls; }).SetLoops(kEndlessLoops);
  Frames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(instant.IsActive());
}

TEST_F(SequenceTest, BegunSequencesAndUsedTweensCannotBeInsertedAgain) {
  ExpectErrors();
  Probe& p = MakeProbe(W());
  SequenceHandle seq = MakeSequence(p).Insert(0, TweenValue(p, 1, 1));
  Frame();
  // The frame above has begun the sequence, so this insertion is refused with a logged error and
  // the call never runs.
  seq.InsertCallback(0.5f, [&p] { p.calls.push_back("late"); });
  TweenHandle running = TweenValue(p, 2, 1);
  Frame();
  SequenceHandle fresh = MakeSequence(p).Insert(0, running);
  // The refused tween leaves nothing on the timeline, so the length stays 0.
  EXPECT_FLOAT_EQ(fresh.Duration(), 0);
  RunFor(1);
  EXPECT_TRUE(p.calls.empty());
  EXPECT_EQ(W().Log().CountContaining("already begun"), 1);
  EXPECT_EQ(W().Log().CountContaining("needs a fresh tween"), 1);
}

TEST_F(SequenceTest, UnscaledSequenceIgnoresTimeScale) {
  Probe& p = MakeProbe(W());
  SequenceHandle seq = MakeSequence(p).InsertCallback(1, [&p] { p.calls.push_back("t"); });
  seq.SetClock(TweenClock::Unscaled);
  // With game time standing still, only the unscaled clock can bring the sequence to 1 s in these
  // 60 frames.
  W().Time().SetTimeScale(0);
  Frames(60);
  EXPECT_THAT(p.calls, ElementsAre("t"));
}

}  // namespace
