/*
 * Checks the Animation component, which plays clips by name without a controller. Play starts a
 * state, frames advance its time by its speed and pose the bone, and a clip that does not loop
 * stops at its end with the pose left in place and its time back at 0. States reached through the
 * index operator keep the speed and time set on them before Play. The default clip ramps x from 0
 * to 10 in one second, so x shows the playback time directly.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "engine/animation/animation_fixture.hpp"
#include "engine/content/registration.hpp"

using namespace Engine;
using AnimationTest::AnimationFixture;

namespace {

class AnimationPlayerTest : public AnimationFixture {
 protected:
  /// A player with "unfold" (x 0 to 10 over 1 s, the default) and "spin" (looping).
  Animation& Player(bool playAutomatically = false) {
    Animation& player = root->AddComponent<Animation>();
    player.playAutomatically = playAutomatically;
    player.clip = &RampClip("unfold", 0, 10, 1);
    // The last number is the configured speed, so the 0.5 s looping clip under "spin" runs through
    // in 0.25 s.
    player.clips = {{"", player.clip, 1}, {"spin", &RampClip("spinClip", 0, 4, 0.5f, true), 2}};
    return player;
  }
};

TEST_F(AnimationPlayerTest, PlaysForwardsToTheEndAndStops) {
  Animation& player = Player();
  EXPECT_EQ(player.DefaultClipName(), "unfold");
  EXPECT_TRUE(player.Play());
  EXPECT_TRUE(player.IsPlaying());
  RunFor(0.5);
  // The tolerance leaves room for one frame, which moves x by 10 / 60, about 0.17.
  EXPECT_NEAR(BoneX(), 5, 0.2f);
  RunFor(0.6);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(BoneX(), 10) << "the end pose stays";
  EXPECT_EQ(player["unfold"].Time(), 0) << "the next play starts from the beginning";
}

TEST_F(AnimationPlayerTest, NegativeSpeedPlaysBackwardsFromTheEndAndStopsAtZero) {
  Animation& player = Player();
  // The second pass leaves the time at 0, where the first pass ended. Play itself must then move
  // to the end, or a backward clip would have nothing left to play.
  for (bool setTime : {true, false}) {
    AnimationState& state = player["unfold"];
    state.speed = -1;
    if (setTime) state.SetNormalizedTime(1);
    player.Play("unfold");
    EXPECT_TRUE(player.IsPlaying());
    Frame();
    EXPECT_NEAR(BoneX(), 10, 0.2f) << "starts at the end";
    RunFor(0.5);
    EXPECT_NEAR(BoneX(), 5, 0.3f);
    EXPECT_TRUE(player.IsPlaying("unfold"));
    RunFor(0.6);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(BoneX(), 0);
    EXPECT_EQ(state.NormalizedTime(), 0);
  }
}

TEST_F(AnimationPlayerTest, SpeedAndTimeSetBeforePlayHold) {
  Animation& player = Player();
  AnimationState& state = player["unfold"];
  EXPECT_EQ(state.ConfiguredSpeed(), 1);
  EXPECT_EQ(player["spin"].ConfiguredSpeed(), 2);
  state.speed = 2;
  state.SetNormalizedTime(0.5f);
  player.Play("unfold");
  Frame();
  // One frame at double speed advances the clip by 2 / 60 s, and x by 10 times that.
  EXPECT_NEAR(BoneX(), 5 + 20 / 60.0f, 0.05f);
  RunFor(0.2);
  EXPECT_TRUE(player.IsPlaying());
  RunFor(0.05);
  EXPECT_FALSE(player.IsPlaying()) << "the remaining half at double speed takes 0.25 s";
}

TEST_F(AnimationPlayerTest, UnknownNameIsAnErrorToTheCallerAndChangesNothing) {
  Animation& player = Player();
  // Something must already be playing, so that the failed calls below can be shown to leave it
  // alone.
  player.Play("spin");
  EXPECT_THROW(player.Play("fold"), std::invalid_argument);
  EXPECT_THROW(player["fold"], std::invalid_argument);
  // GetState is the lookup for names that may be absent: it returns null where Play and the index
  // operator throw.
  EXPECT_EQ(player.GetState("fold"), nullptr);
  EXPECT_TRUE(player.IsPlaying("spin"));
}

TEST_F(AnimationPlayerTest, PlayingOneClipStopsTheOthersAndLoopsKeepGoing) {
  Animation& player = Player();
  player.Play("spin");
  // More than five loops pass at 0.25 s each, so the clip would have stopped long ago if it did
  // not loop.
  RunFor(1.3);
  EXPECT_TRUE(player.IsPlaying("spin"));
  player.Play("unfold");
  EXPECT_FALSE(player.IsPlaying("spin"));
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
  Animation& empty = W().CreateObject("empty").AddComponent<Animation>();
  EXPECT_FALSE(empty.Play());
  EXPECT_EQ(empty.DefaultClipName(), "");
}

TEST_F(AnimationPlayerTest, PlaysAutomaticallyWhenEnabledAndStopsWhenDisabled) {
  Animation& player = Player(true);
  // The root was already active when the component was added, before the flag was set. Switching
  // it off and on enables the component again, now with the flag in place.
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_TRUE(player.IsPlaying("unfold"));
  RunFor(0.5);
  root->SetActive(false);
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AnimationPlayerTest, RotationAndScaleTracksPoseTheBone) {
  AnimationClip& clip = W().Assets().Create<AnimationClip>("turn");
  clip.length = 1;
  // A track has separate key lists for vectors and rotations, and the one its property does not
  // use stays empty.
  clip.transforms.push_back({"bone",
                             TransformProperty::Rotation,
                             CurveInterpolation::Linear,
                             {},
                             {{0, kIdentity}, {1, AngleAxis(90, kUp)}}});
  clip.transforms.push_back({"bone",
                             TransformProperty::Scale,
                             CurveInterpolation::Linear,
                             {{0, Vec3(1)}, {1, Vec3(3)}},
                             {}});
  Animation& player = root->AddComponent<Animation>();
  player.clip = &clip;
  player.Play();
  RunFor(0.5);
  EXPECT_NEAR(Yaw(bone->LocalRotation()), 45, 0.5f);
  EXPECT_NEAR(bone->LocalScale().x, 2, 0.05f);
}

TEST_F(AnimationPlayerTest, ClipEventsReachTheObjectsComponents) {
  struct Attract : Behaviour {
    int calls = 0;
    void AttractToPlayer() { ++calls; }
  };
  Register<Attract>::Component("AnimationTestAttract")
      .Base<Behaviour>()
      .Method("AttractToPlayer", &Attract::AttractToPlayer);
  Attract& attract = root->AddComponent<Attract>();
  Animation& player = Player();
  AnimationEvent e;
  // Equals the clip length, so the event comes due in the same step that ends playback and must
  // not be lost to the stop.
  e.time = 1;
  e.functionName = "AttractToPlayer";
  player.clip->events = {e};
  player.Play();
  RunFor(0.9);
  EXPECT_EQ(attract.calls, 0);
  RunFor(0.2);
  EXPECT_EQ(attract.calls, 1) << "an event at the clip's end fires as it stops";
}

}  // namespace
