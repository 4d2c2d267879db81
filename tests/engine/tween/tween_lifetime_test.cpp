/*
 * Tests when tweens and sequences must stop: when their owner or target is destroyed, when a
 * callback throws, when they are killed by owner, and when their world is gone. Most tests start
 * tweens on a probe component, run the world for part of their time, cause the event, then run
 * past the planned end and check that nothing more was written or called. Handles are used after
 * their tween has ended too, since they may outlive it.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "engine/core/assert.hpp"
#include "engine/core/transform.hpp"
#include "support/tween_probe.hpp"
#include "support/world_fixture.hpp"

using namespace Engine;
using TweenTests::Probe;
using TweenTests::TweenValue;

namespace {

class TweenLifetimeTest : public TestSupport::WorldTest {};

// The owner (or the written target) dies halfway: from the frame it is gone, no setter, no
// completion and no sequence call runs. The lambdas hold raw pointers, so a stray call would
// also be a use after free for AddressSanitizer.
TEST_F(TweenLifetimeTest, NothingRunsOnceTheOwnerOrTargetIsDestroyed) {
  // The first three take the owner away, directly or through an object above it. Target leaves the
  // owner alive and removes only the transform being written.
  enum class Victim { Component, Object, Parent, Target };
  for (Victim victim : {Victim::Component, Victim::Object, Victim::Parent, Victim::Target}) {
    SCOPED_TRACE(static_cast<int>(victim));
    // Each round destroys part of its hierarchy, so each one builds its own.
    GameObject& parent = W().CreateObject("parent");
    GameObject& holder = W().CreateObject("holder", &parent.GetTransform());
    Probe& p = holder.AddComponent<Probe>();
    Probe* raw = &p;
    int sets = 0, completions = 0, calls = 0;
    TweenHandle tween;
    SequenceHandle seq;
    // The owner sits on a separate object here and is passed explicitly, so destroying the holder
    // hits the target alone.
    if (victim == Victim::Target) {
      Probe& owner = W().CreateObject("owner").AddComponent<Probe>();
      Transform* t = &holder.GetTransform();
      tween = TweenPosition(*t, Vec3(10, 0, 0), 1, &owner).OnComplete([&completions] {
        ++completions;
      });
      seq = MakeSequence(owner)
                .Insert(0, TweenScale(*t, 2.0f, 1, &owner))
                .InsertCallback(0.8f, [&calls] { ++calls; });
    } else {
      tween = TweenFloat(
                  p, [raw] { return raw->value; },
                  [raw, &sets](float v) {
                    raw->value = v;
                    ++sets;
                  },
                  1, 1)
                  .OnComplete([raw, &completions] {
                    raw->calls.push_back("done");
                    ++completions;
                  });
      seq = MakeSequence(p).InsertCallback(0.8f, [raw, &calls] {
        raw->calls.push_back("call");
        ++calls;
      });
    }
    // Half a second lies before the callback at 0.8 s and the tween's end at 1 s, so both are
    // still running when the victim goes.
    RunFor(0.5);
    EXPECT_TRUE(tween.IsActive());
    switch (victim) {
      case Victim::Component:
        W().Destroy(p);
        break;
      case Victim::Object:
      case Victim::Target:
        W().Destroy(holder);
        break;
      case Victim::Parent:
        W().Destroy(parent);
        break;
    }
    Frame();  // still present during this frame; gone at its end
    // Taken after the frame of the destruction, because setters may still run during that frame.
    int setsAtDeath = sets;
    // A sequence whose owner lives on keeps running; only its tween on the dead target stops.
    bool ownerLives = victim == Victim::Target;
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(seq.IsActive(), ownerLives);
    // Passes both 0.8 s and 1 s. A sequence with a living owner makes its one call in this time
    // and then finishes, which is why both active counts are zero in every round.
    RunFor(1);
    EXPECT_EQ(sets, setsAtDeath);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(calls, ownerLives ? 1 : 0);
    EXPECT_EQ(W().Get<TweenRunner>().ActiveTweenCount(), 0u);
    EXPECT_EQ(W().Get<TweenRunner>().ActiveSequenceCount(), 0u);
    // Killing through handles that have already ended must change nothing.
    tween.Kill();
    seq.Kill();
    // In the Parent round this reference points to an object that is already gone and must not be
    // used.
    if (victim != Victim::Parent) W().Destroy(parent);
    Frame();
  }
}

TEST_F(TweenLifetimeTest, ThrowingSetterOrCallbackEndsOnlyItsOwnTweenWithAnError) {
  ExpectErrors();
  Probe& p = W().CreateObject("thrower").AddComponent<Probe>();
  Probe& q = W().CreateObject("bystander").AddComponent<Probe>();
  TweenHandle bad = TweenFloat(
                        p, [] { return 0.0f; },
                        [](float v) {
                          // The value climbs linearly from 0 to 1 in one second, so the throw
                          // comes just after the middle, well after the sequence's throw at 0.2 s.
                          if (v > 0.5f) throw std::runtime_error("bad value");
                        },
                        1, 1)
                        .SetEase(Ease::Linear);
  SequenceHandle badSeq =
      MakeSequence(p).InsertCallback(0.2f, [] { throw std::runtime_error("bad call"); });
  TweenValue(q, 1, 1);
  RunFor(1.2);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_FALSE(badSeq.IsActive());
  EXPECT_FLOAT_EQ(q.value, 1);
  // Both messages begin with "bad", so one search counts them together. Exactly two also shows
  // that neither one throws again on later frames.
  EXPECT_EQ(W().Log().CountContaining("tween of thrower: bad"), 2);
  // A new tween shows that the runner still works after the two errors.
  TweenValue(q, 3, 0.1f);
  RunFor(0.2);
  EXPECT_FLOAT_EQ(q.value, 3);
}

TEST_F(TweenLifetimeTest, TweensKeepRunningWhileTheirOwnerIsInactive) {
  Probe& p = W().CreateObject("p").AddComponent<Probe>();
  TweenValue(p, 1, 1).SetEase(Ease::Linear);
  p.GetGameObject().SetActive(false);
  RunFor(0.5);
  EXPECT_NEAR(p.value, 0.5f, 1e-4);
}

TEST_F(TweenLifetimeTest, KillAllOwnedByStopsOnlyThatOwnersTweens) {
  Probe& a = W().CreateObject("a").AddComponent<Probe>();
  Probe& b = W().CreateObject("b").AddComponent<Probe>();
  TweenValue(a, 1, 1);
  MakeSequence(a).InsertCallback(0.5f, [&a] { a.calls.push_back("x"); });
  TweenValue(b, 1, 1);
  RunFor(0.25);
  // At 0.25 s the sequence's callback at 0.5 s is still ahead, so an empty call list proves that
  // sequences are stopped along with tweens.
  W().Get<TweenRunner>().KillAllOwnedBy(a);
  float reached = a.value;
  RunFor(1);
  // Compared exactly: a single further write would move the value.
  EXPECT_EQ(a.value, reached);
  EXPECT_TRUE(a.calls.empty());
  EXPECT_FLOAT_EQ(b.value, 1);
}

TEST_F(TweenLifetimeTest, HandlesOutlivingTheirWorldAreHarmless) {
  TweenHandle tween;
  SequenceHandle seq;
  {
    World other;
    Probe& p = other.CreateObject("p").AddComponent<Probe>();
    tween = TweenValue(p, 1, 1);
    seq = MakeSequence(p);
    other.Frame();
    EXPECT_TRUE(tween.IsActive());
  }
  // The inner world is destroyed by now, so the fixture's world is made current before the handles
  // are used.
  W().MakeCurrent();
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(seq.IsPlaying());
  // Chained calls on a dead handle must still return a handle that can be used, and do nothing
  // else.
  tween.SetEase(Ease::Linear).Kill();
  seq.InsertCallback(0, [] {}).Kill();
  EXPECT_EQ(seq.Duration(), 0);
}

TEST_F(TweenLifetimeTest, FinishedSlotsAreReusedWithoutWakingOldHandles) {
  Probe& p = W().CreateObject("p").AddComponent<Probe>();
  TweenHandle old = TweenValue(p, 1, 0.1f);
  SequenceHandle oldSeq = MakeSequence(p).AppendInterval(0.1f);
  RunFor(0.2);
  TweenHandle fresh = TweenValue(p, 2, 1);
  SequenceHandle freshSeq = MakeSequence(p).AppendInterval(1);
  // The new tween and sequence may now occupy the slots of the finished ones. A handle that knew
  // only its slot would kill the newcomer here.
  old.Kill();
  oldSeq.Kill();
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_TRUE(freshSeq.IsActive());
  RunFor(1);
  EXPECT_FLOAT_EQ(p.value, 2);
}

// A broken contract in a completion fails the run; any other error ends only its tween.
TEST_F(TweenLifetimeTest, AnAssertInACallbackStopsTheRunOtherErrorsEndTheTween) {
  ExpectErrors();
  Probe& p = W().CreateObject("holder").AddComponent<Probe>();
  TweenValue(p, 1, 0.05f).OnComplete([] { throw std::runtime_error("not ours"); });
  // No exception gets out of the frames, so the log line checked next is the proof that the
  // completion ran and threw.
  EXPECT_NO_THROW(Frames(5));
  EXPECT_TRUE(W().Log().Contains("tween of holder: not ours"));
  TweenValue(p, 2, 0.05f).OnComplete([] { TK_ASSERT(false, "contract broken"); });
  EXPECT_THROW(Frames(5), AssertionError);
}

}  // namespace
