/*
 * Checks single tweens in a test world: when the start value is read, how easing, loops, pausing,
 * clocks and odd durations shape the value, and when completion is reported. A tween is created
 * through a helper that takes an owner, an end value and a duration, is adjusted through chained
 * calls on its handle, and then moves as frames pass. Most tests use linear easing, so that the
 * expected value is simply the elapsed share of the way.
 */
#include <gmock/gmock.h>

#include "engine/core/transform.hpp"
#include "support/tween_probe.hpp"
#include "support/world_fixture.hpp"

using namespace Engine;
using TweenTests::MakeProbe;
using TweenTests::Probe;
using TweenTests::TweenValue;

namespace {

class TweenTest : public TestSupport::WorldTest {};

TEST_F(TweenTest, StartsFromTheValueAtItsFirstUpdateAndEasesOutQuadByDefault) {
  Probe& p = MakeProbe(W(), 2);
  TweenHandle h = TweenValue(p, 4, 1).OnComplete([&p] { ++p.completions; });
  p.value = 3;  // changed after creation, before the tween begins
  RunFor(0.5);
  // The tween reads its start, 3, at its first update, and OutQuad stands at 0.75 at half time,
  // which gives 3.75. Starting from the 2 at creation would give 3.5.
  EXPECT_NEAR(p.value, 3 + EaseValue(Ease::OutQuad, 0.5f), 1e-4);
  EXPECT_TRUE(h.IsActive());
  EXPECT_TRUE(h.IsPlaying());
  RunFor(0.5);
  EXPECT_FLOAT_EQ(p.value, 4);
  EXPECT_EQ(p.completions, 1);
  EXPECT_FALSE(h.IsActive());
  // A finished tween must not report its completion again in later frames.
  RunFor(0.5);
  EXPECT_EQ(p.completions, 1);
}

TEST_F(TweenTest, YoyoOfFourLoopsGoesThereAndBackTwiceAndEndsAtTheStart) {
  // The same flash as a looping tween and as a looping sequence holding it.
  for (bool inSequence : {false, true}) {
    SCOPED_TRACE(inSequence);
    Probe& p = MakeProbe(W(), 0);
    TweenHandle tween = TweenValue(p, 1, 0.2f);
    SequenceHandle seq;
    // Inside a sequence the loops and the completion go on the sequence, and the tween plays once
    // per pass. Both forms must give the same samples.
    if (inSequence) {
      seq = MakeSequence(p).Insert(0, tween).SetLoops(4, LoopType::Yoyo).OnComplete([&p] {
        ++p.completions;
      });
    } else {
      tween.SetLoops(4, LoopType::Yoyo).OnComplete([&p] { ++p.completions; });
    }
    std::vector<float> samples;
    for (int i = 0; i < 8; ++i) {
      // Six frames are half of a 0.2 s pass, so the samples alternate between the middle and the
      // ends.
      Frames(6);  // 0.1 s
      samples.push_back(p.value);
    }
    const float mid = EaseValue(Ease::OutQuad, 0.5f);
    // The way back mirrors the way there, so the middle reads 0.75 in both directions. Easing the
    // return afresh from 1 to 0 would read 0.25 there.
    EXPECT_THAT(samples, testing::Pointwise(testing::FloatNear(1e-4f),
                                            std::vector<float>{mid, 1, mid, 0, mid, 1, mid, 0}));
    EXPECT_EQ(p.completions, 1);
    EXPECT_FALSE(tween.IsActive());
    // In the round without a sequence this handle was never filled, and an empty handle counts as
    // inactive too.
    EXPECT_FALSE(seq.IsActive());
    Frames(30);
    EXPECT_EQ(p.value, 0);
  }
}

TEST_F(TweenTest, RestartLoopsJumpBackToTheStartValue) {
  Probe& p = MakeProbe(W(), 0);
  // Without a loop type the tween restarts. Three passes of 0.5 s end at 1.5: 0.75 and 1.25 are
  // the middles of the second and third pass, and afterwards the end value stays.
  TweenValue(p, 1, 0.5f).SetEase(Ease::Linear).SetLoops(3);
  RunFor(0.75);
  EXPECT_NEAR(p.value, 0.5f, 1e-4);
  RunFor(0.5);
  EXPECT_NEAR(p.value, 0.5f, 1e-4);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(p.value, 1);
}

TEST_F(TweenTest, KillStopsWhereItStandsWithoutCompleting) {
  Probe& p = MakeProbe(W(), 0);
  TweenHandle h = TweenValue(p, 1, 1).SetEase(Ease::Linear).OnComplete([&p] { ++p.completions; });
  RunFor(0.5);
  h.Kill();
  EXPECT_FALSE(h.IsActive());
  // Later compared exactly, because a single further write would change it.
  float reached = p.value;
  EXPECT_NEAR(reached, 0.5f, 1e-4);
  RunFor(1);
  EXPECT_EQ(p.value, reached);
  EXPECT_EQ(p.completions, 0);
  h.Kill();  // a second kill, a finished tween, a handle that never held one: all harmless
  TweenHandle().Kill();
  TweenHandle finished = TweenValue(p, 2, 0.1f);
  RunFor(0.2);
  finished.Kill();
  EXPECT_FLOAT_EQ(p.value, 2);
  // Killed and finished tweens must both be released, not just stopped.
  EXPECT_EQ(W().Get<TweenRunner>().ActiveTweenCount(), 0u);
}

TEST_F(TweenTest, ScaledClockFollowsTimeScaleAndUnscaledClockIgnoresIt) {
  Probe& scaled = MakeProbe(W(), 0);
  Probe& unscaled = MakeProbe(W(), 0);
  TweenValue(scaled, 1, 1).SetEase(Ease::Linear);
  TweenValue(unscaled, 1, 1).SetEase(Ease::Linear).SetClock(TweenClock::Unscaled);
  W().Time().SetTimeScale(0.5f);
  Frames(60);
  // Sixty frames are one real second but half a second of game time at this pace. The unscaled
  // tween is already done.
  EXPECT_NEAR(scaled.value, 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(unscaled.value, 1);
  W().Time().SetTimeScale(0);
  Frames(60);
  EXPECT_NEAR(scaled.value, 0.5f, 1e-3);
}

TEST_F(TweenTest, PausedTweenHoldsItsValueAndResumesWhereItWas) {
  Probe& p = MakeProbe(W(), 0);
  TweenHandle h = TweenValue(p, 1, 1).SetEase(Ease::Linear);
  RunFor(0.25);
  h.Pause();
  EXPECT_TRUE(h.IsActive());
  EXPECT_FALSE(h.IsPlaying());
  RunFor(1);
  // The paused second does not count. After resuming, the next quarter second leads to 0.5 and not
  // to the end.
  EXPECT_NEAR(p.value, 0.25f, 1e-4);
  h.Play();
  RunFor(0.25);
  EXPECT_NEAR(p.value, 0.5f, 1e-4);
}

TEST_F(TweenTest, TransformTweensDriveTheirPart) {
  GameObject& go = W().CreateObject("mover");
  Transform& t = go.GetTransform();
  GameObject& parent = W().CreateObject("parent");
  // The parent's offset separates local from world positions: halfway the child is at (0, 2, 0)
  // locally and at (1, 2, 0) in the world.
  parent.GetTransform().SetPosition(Vec3(1, 0, 0));
  GameObject& child = W().CreateObject("child", &parent.GetTransform());
  Transform& c = child.GetTransform();
  // Three tweens drive one transform at once. None of them may overwrite the part that another one
  // moves.
  TweenPosition(t, Vec3(0, 0, 10), 1).SetEase(Ease::Linear);
  TweenRotation(t, Euler(0, 90, 0), 1).SetEase(Ease::Linear);
  TweenScale(t, 3.0f, 1).SetEase(Ease::Linear);
  TweenLocalPosition(c, Vec3(0, 4, 0), 1).SetEase(Ease::Linear);
  TweenLocalRotation(c, Euler(0, -90, 0), 1).SetEase(Ease::Linear);
  TweenScale(c, Vec3(1, 2, 3), 1).SetEase(Ease::Linear);
  RunFor(0.5);
  EXPECT_NEAR(glm::distance(t.Position(), Vec3(0, 0, 5)), 0, 1e-4);
  EXPECT_NEAR(Yaw(t.Rotation()), 45, 1e-2);
  EXPECT_NEAR(glm::distance(t.LocalScale(), Vec3(2)), 0, 1e-4);
  EXPECT_NEAR(glm::distance(c.LocalPosition(), Vec3(0, 2, 0)), 0, 1e-4);
  EXPECT_NEAR(glm::distance(c.Position(), Vec3(1, 2, 0)), 0, 1e-4);
  // Halfway to -90 degrees is -45, which Yaw reports as 315.
  EXPECT_NEAR(Yaw(c.LocalRotation()), 315, 1e-2);
  EXPECT_NEAR(glm::distance(c.LocalScale(), Vec3(1, 1.5f, 2)), 0, 1e-4);
}

TEST_F(TweenTest, ShrinkThenDeactivateOnCompletion) {
  Probe& owner = MakeProbe(W());
  GameObject& visuals = W().CreateObject("visuals");
  Transform& vt = visuals.GetTransform();
  // The probe owns this tween while another object's transform is written, so the lambda can
  // switch the target off without touching the owner.
  TweenScale(vt, 0.0f, 0.5f, &owner).OnComplete([&vt] { vt.GetGameObject().SetActive(false); });
  RunFor(0.4);
  EXPECT_TRUE(visuals.ActiveSelf());
  // At 0.4 of 0.5 s the default easing leaves 0.2 * 0.2 = 0.04 of the scale.
  EXPECT_GT(vt.LocalScale().x, 0);
  RunFor(0.1);
  EXPECT_FALSE(visuals.ActiveSelf());
  // The final value has to be written before the completion switches the object off, so the scale
  // is exactly 0.
  EXPECT_EQ(vt.LocalScale(), Vec3(0));
}

TEST_F(TweenTest, VectorAndQuaternionTweensThroughGetterAndSetter) {
  Probe& p = MakeProbe(W());
  p.vector = Vec3(0, 1, 0);
  // A plain local shows that the getter and setter may reach any storage, not just fields of the
  // owner.
  Quat rotation = kIdentity;
  TweenVector3(
      p, [&p] { return p.vector; }, [&p](Vec3 v) { p.vector = v; }, Vec3(4, 1, 0), 1)
      .SetEase(Ease::Linear);
  TweenQuaternion(
      p, [&rotation] { return rotation; }, [&rotation](Quat q) { rotation = q; }, Euler(0, 170, 0),
      1)
      .SetEase(Ease::Linear);
  RunFor(0.5);
  EXPECT_NEAR(glm::distance(p.vector, Vec3(2, 1, 0)), 0, 1e-4);
  // A turn of 170 degrees is less than half a circle, so the shorter way is unambiguous and its
  // middle is 85.
  EXPECT_NEAR(Yaw(rotation), 85, 1e-2);
}

TEST_F(TweenTest, ZeroOrInvalidDurationJumpsToTheEndAtTheFirstUpdate) {
  // NaN fails every ordered comparison, so a plain test for "zero or less" would let it through;
  // it has to be treated like a zero duration.
  for (float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    Probe& p = MakeProbe(W(), 0);
    TweenValue(p, 5, duration).OnComplete([&p] { ++p.completions; });
    // One frame is enough: the end value is written exactly and the completion comes once.
    Frame();
    EXPECT_EQ(p.value, 5);
    EXPECT_EQ(p.completions, 1);
  }
}

}  // namespace
