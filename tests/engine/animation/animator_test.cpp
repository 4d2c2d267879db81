/*
 * Checks the Animator, a state machine that picks clips from parameters and poses the bone. Tests
 * fill a controller with parameters, states and transitions, add the animator, set parameters and
 * step frames of 1/60 s. In a frame a transition may be taken, after which the clip, blend tree or
 * cross-fade is written to the bone and to any float parameters that clips drive. A newly entered
 * state shows its time 0 in the frame that enters it, so the numbers expected after n further
 * frames are n / 60 s.
 */
#include <gmock/gmock.h>

#include "engine/animation/animation_fixture.hpp"
#include "engine/content/registration.hpp"

using namespace Engine;
using AnimationTest::AnimationFixture;
using P = AnimatorParameterType;
using M = AnimatorConditionMode;

namespace {

class AnimatorTest : public AnimationFixture {
 protected:
  /// Two states: "Idle" (bone x 0) and "Go" (bone x 1), Idle to Go on `conditions`.
  Animator& TwoStates(std::vector<AnimatorCondition> conditions, float duration = 0) {
    AnimatorController& c = Controller();
    c.parameters = {Param("f", P::Float), Param("i", P::Int), Param("b", P::Bool),
                    Param("t", P::Trigger)};
    c.states = {State("Idle", HoldClip("idle", 0), {To("Go", std::move(conditions), duration)}),
                State("Go", HoldClip("go", 1))};
    return AddAnimator(c);
  }
};

TEST_F(AnimatorTest, ParameterIdsComeFromTheNameAndReachTheSameValue) {
  // Ids depend on the characters, not on the string object, and upper and lower case differ.
  EXPECT_EQ(Animator::StringToHash("Running"), Animator::StringToHash(std::string("Run") + "ning"));
  EXPECT_NE(Animator::StringToHash("Running"), Animator::StringToHash("running"));
  EXPECT_NE(Animator::StringToHash("Kick"), Animator::StringToHash("Fight"));
  Animator& a = TwoStates({{"b", M::If, 0}});
  int f = Animator::StringToHash("f");
  // Written by id and read back by name, while the integer below goes the other way, so both forms
  // must reach one value.
  a.SetFloat(f, 0.25f);
  EXPECT_EQ(a.GetFloat("f"), 0.25f);
  a.SetInteger("i", 3);
  EXPECT_EQ(a.GetInteger(Animator::StringToHash("i")), 3);
  a.SetBool("b", true);
  EXPECT_TRUE(a.GetBool("b"));
  EXPECT_TRUE(a.HasParameter(f));
  EXPECT_FALSE(a.HasParameter(Animator::StringToHash("Nope")));
}

TEST_F(AnimatorTest, UnknownParametersAndWrongTypesWarnOnceAndChangeNothing) {
  Animator& a = TwoStates({{"b", M::If, 0}});
  a.SetFloat("Nope", 1);
  // The second write repeats the mistake to show that the warning is logged once for the name, not
  // per call.
  a.SetFloat("Nope", 2);
  EXPECT_EQ(a.GetFloat("Nope"), 0);
  EXPECT_EQ(W().Log().CountContaining("\"Nope\""), 1);
  // A float written to an int parameter is refused rather than rounded, so the value stays 0.
  a.SetFloat("i", 1.5f);
  EXPECT_EQ(a.GetInteger("i"), 0);
  EXPECT_TRUE(W().Log().Contains("parameter \"i\" is an int"));
}

TEST_F(AnimatorTest, ConditionsDecideWhetherATransitionIsTaken) {
  struct Case {
    AnimatorCondition condition;
    std::function<void(Animator&)> set;
    bool taken;
  };
  auto f = [](float v) { return [v](Animator& a) { a.SetFloat("f", v); }; };
  auto i = [](int v) { return [v](Animator& a) { a.SetInteger("i", v); }; };
  auto b = [](bool v) { return [v](Animator& a) { a.SetBool("b", v); }; };
  // Greater and Less are strict: a value equal to the threshold does not pass. Int parameters are
  // compared with the same threshold field as floats.
  std::vector<Case> cases{
      {{"f", M::Greater, 0.5f}, f(0.6f), true},
      {{"f", M::Greater, 0.5f}, f(0.5f), false},
      {{"f", M::Less, 0.5f}, f(0.4f), true},
      {{"f", M::Less, 0.5f}, f(0.5f), false},
      {{"i", M::Equals, 2}, i(2), true},
      {{"i", M::Equals, 2}, i(3), false},
      {{"i", M::NotEqual, 2}, i(3), true},
      {{"i", M::NotEqual, 2}, i(2), false},
      {{"i", M::Greater, 2}, i(3), true},
      {{"i", M::Greater, 2}, i(2), false},
      {{"i", M::Less, 2}, i(1), true},
      {{"i", M::Less, 2}, i(2), false},
      {{"b", M::If, 0}, b(true), true},
      {{"b", M::If, 0}, b(false), false},
      {{"b", M::IfNot, 0}, b(false), true},
      {{"b", M::IfNot, 0}, b(true), false},
      {{"t", M::If, 0}, [](Animator& a) { a.SetTrigger("t"); }, true},
      {{"t", M::If, 0}, [](Animator&) {}, false},
  };
  for (size_t n = 0; n < cases.size(); ++n) {
    // A fresh character per case keeps parameters and the current state from carrying over.
    root = &W().CreateObject("character" + std::to_string(n));
    bone = &W().CreateObject("bone", &root->GetTransform()).GetTransform();
    Animator& a = TwoStates({cases[n].condition});
    cases[n].set(a);
    Frame();
    EXPECT_EQ(BoneX(), cases[n].taken ? 1 : 0) << "case " << n;
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).IsName("Go"), cases[n].taken) << "case " << n;
  }
}

TEST_F(AnimatorTest, AnimatesAfterUpdateAndBeforeLateUpdate) {
  struct Script : Behaviour {
    Transform* bone = nullptr;
    // Starts at a value no clip produces, so a LateUpdate that never ran would fail the check
    // instead of matching.
    float seenLate = -1;
    void Update() override { GetComponent<Animator>()->SetTrigger("t"); }
    void LateUpdate() override { seenLate = bone->LocalPosition().x; }
  };
  TwoStates({{"t", M::If, 0}});
  Script& script = root->AddComponent<Script>();
  script.bone = bone;
  // One frame is enough only if the animator runs between the two callbacks: the trigger set in
  // Update must already show in the bone at LateUpdate.
  Frame();
  EXPECT_EQ(script.seenLate, 1);
}

TEST_F(AnimatorTest, EveryConditionMustHold) {
  Animator& a = TwoStates({{"b", M::If, 0}, {"f", M::Greater, 1}});
  a.SetBool("b", true);
  Frame();
  EXPECT_EQ(BoneX(), 0);
  a.SetFloat("f", 2);
  Frame();
  EXPECT_EQ(BoneX(), 1);
}

TEST_F(AnimatorTest, ExitTimeWaitsForThatFractionOfTheSourceState) {
  // With no conditions, exit time alone decides: the 1 s clip leaves at 0.5 s, between the checks
  // at 0.45 s and 0.55 s.
  AnimatorTransition t = To("Go", {});
  t.hasExitTime = true;
  t.exitTime = 0.5f;
  AnimatorController& c = Controller();
  c.states = {State("Idle", HoldClip("idle", 0, 1), {t}), State("Go", HoldClip("go", 1))};
  AddAnimator(c);
  RunFor(0.45);
  EXPECT_EQ(BoneX(), 0);
  RunFor(0.1);
  EXPECT_EQ(BoneX(), 1);
}

TEST_F(AnimatorTest, ExitTimeWithAConditionWaitsForTheNextLoopOnceTheFractionPassed) {
  AnimatorTransition t = To("Go", {{"b", M::If, 0}});
  t.hasExitTime = true;
  t.exitTime = 0.5f;
  AnimatorController& c = Controller();
  c.parameters = {Param("b", P::Bool)};
  c.states = {State("Idle", HoldClip("idle", 0, 1, true), {t}), State("Go", HoldClip("go", 1))};
  Animator& a = AddAnimator(c);
  RunFor(0.7);
  // Set at 0.7, after this loop's exit point has gone by. The next chance is at 1.5, so the state
  // still holds at 1.3 and has left by 1.6.
  a.SetBool("b", true);
  RunFor(0.6);  // normalised time 1.3: this loop's 0.5 has not come yet
  EXPECT_EQ(BoneX(), 0);
  RunFor(0.3);
  EXPECT_EQ(BoneX(), 1);
}

TEST_F(AnimatorTest, CrossFadeBlendsThePoseOverItsDurationAndReportsTheDestination) {
  AnimatorController& c = Controller();
  c.parameters = {Param("t", P::Trigger)};
  c.states = {State("Idle", HoldClip("idle", 0), {To("Go", {{"t", M::If, 0}}, 0.5f)}),
              State("Go", HoldClip("go", 10))};
  Animator& a = AddAnimator(c);
  Frame();
  int before = a.GetCurrentAnimatorStateInfo(0).fullPathHash;
  EXPECT_EQ(before, Hash("Idle"));
  a.SetTrigger("t");
  Frame();
  EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).fullPathHash,
            Hash("Go"));  // at once, as the fade starts
  EXPECT_TRUE(a.IsInTransition(0));
  // The fade begins with the destination at weight 0, so the state info already names Go while the
  // pose is still fully that of Idle.
  EXPECT_EQ(BoneX(), 0);
  Frames(15);  // 0.25 s into a 0.5 s fade
  EXPECT_NEAR(BoneX(), 5, 0.05f);
  // Brings the fade to 31 frames, one more than the 30 that 0.5 s takes.
  Frames(16);
  EXPECT_FALSE(a.IsInTransition(0));
  EXPECT_EQ(BoneX(), 10);
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveWhicheverStatePlays) {
  AnimatorController& c = Controller();
  c.parameters = {Param("b", P::Bool), Param("Die", P::Trigger)};
  c.states = {State("Idle", HoldClip("idle", 0), {To("Go", {{"b", M::If, 0}})}),
              State("Go", HoldClip("go", 1)), State("Dead", HoldClip("dead", 5))};
  c.anyStateTransitions = {To("Dead", {{"Die", M::If, 0}})};
  Animator& a = AddAnimator(c);
  a.SetTrigger("Die");
  Frame();
  EXPECT_EQ(BoneX(), 5);
  // Leaves Dead at once, without a transition, so the second Die is tested from a different state
  // than the first.
  a.Play("Go");
  a.SetTrigger("Die");
  Frame();
  EXPECT_EQ(BoneX(), 5);
  EXPECT_FALSE(a.GetBool("Die")) << "the transition consumed its trigger";
}

TEST_F(AnimatorTest, AnyStateTransitionToSelfRestartsOnlyWhenAllowed) {
  for (bool toSelf : {true, false}) {
    root = &W().CreateObject(toSelf ? "restarts" : "keeps");
    bone = &W().CreateObject("bone", &root->GetTransform()).GetTransform();
    AnimatorController& c = Controller();
    c.parameters = {Param("Spin", P::Bool)};
    c.states = {State("Idle", HoldClip("idle", 0)), State("Spin", HoldClip("spin", 1, 1, true))};
    AnimatorTransition t = To("Spin", {{"Spin", M::If, 0}});
    t.canTransitionToSelf = toSelf;
    c.anyStateTransitions = {t};
    Animator& a = AddAnimator(c);
    // A bool stays true after the transition, unlike a trigger, so the condition holds again in
    // the following frames.
    a.SetBool("Spin", true);
    Frames(30);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Spin"));
    float time = a.GetCurrentAnimatorStateInfo(0).normalizedTime;
    // When allowed, the state restarts every frame and its time stays within one step, 1 / 60.
    // Otherwise the first frame enters it and the other 29 advance it.
    if (toSelf)
      EXPECT_LT(time, 0.02f);
    else
      EXPECT_NEAR(time, 29 / 60.0f, 0.01f);
  }
}

TEST_F(AnimatorTest, TriggersWaitUntilATransitionTakesThem) {
  AnimatorController& c = Controller();
  c.parameters = {Param("b", P::Bool), Param("Fight", P::Trigger)};
  c.states = {State("Idle", HoldClip("idle", 0), {To("Run", {{"b", M::If, 0}})}),
              State("Run", HoldClip("run", 1), {To("Kick", {{"Fight", M::If, 0}})}),
              State("Kick", HoldClip("kick", 2))};
  Animator& a = AddAnimator(c);
  a.SetTrigger("Fight");  // Idle has no transition that tests it
  Frames(5);
  EXPECT_TRUE(a.GetBool("Fight"));
  a.SetBool("b", true);
  // One transition is taken per frame: Idle moves to Run, and although Fight is already set, Kick
  // follows only in the next frame.
  Frame();
  EXPECT_EQ(BoneX(), 1);
  EXPECT_TRUE(a.GetBool("Fight"));
  Frame();
  EXPECT_EQ(BoneX(), 2);
  EXPECT_FALSE(a.GetBool("Fight"));
  a.SetTrigger("Fight");
  a.ResetTrigger("Fight");
  EXPECT_FALSE(a.GetBool("Fight"));
}

TEST_F(AnimatorTest, ATriggerSetDuringACrossFadeIsTakenWhenTheFadeEnds) {
  AnimatorController& c = Controller();
  c.parameters = {Param("Fight", P::Trigger)};
  c.states = {State("Idle", HoldClip("idle", 0), {To("Kick", {{"Fight", M::If, 0}}, 0.2f)}),
              State("Kick", HoldClip("kick", 2))};
  // Nothing leaves Kick itself, so the second trigger can only be taken here, from Kick to Kick.
  // That relies on canTransitionToSelf being on by default.
  c.anyStateTransitions = {To("Kick", {{"Fight", M::If, 0}}, 0.2f)};
  Animator& a = AddAnimator(c);
  a.SetTrigger("Fight");
  Frame();
  a.SetTrigger("Fight");
  Frames(5);
  EXPECT_TRUE(a.GetBool("Fight"));
  // By now 17 frames have passed since the first fade began, and it took 12 of them. A restarted
  // Kick is near 0.08, while one left running would be near 0.28.
  RunFor(0.2);
  EXPECT_FALSE(a.GetBool("Fight"));
  EXPECT_LT(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f) << "Kick restarted";
}

TEST_F(AnimatorTest, BlendTreeWeighsTheTwoChildrenAroundTheValueAndClampsOutside) {
  AnimatorController& c = Controller();
  c.parameters = {Param("Kick", P::Float)};
  AnimatorState s;
  s.name = "Kicks";
  s.blendTree.parameter = "Kick";
  // Thresholds need not be evenly spaced: 1.125 lies halfway between 1 and 1.25, so x is (10 + 30)
  // / 2 = 20.
  s.blendTree.children = {
      {&HoldClip("a", 0), 0}, {&HoldClip("b", 10), 1}, {&HoldClip("c", 30), 1.25f}};
  c.states = {s};
  Animator& a = AddAnimator(c);
  struct Case {
    float value;
    float x;
  };
  for (Case k : {Case{-1, 0}, Case{0, 0}, Case{0.5f, 5}, Case{1, 10}, Case{1.125f, 20},
                 Case{1.25f, 30}, Case{3, 30}}) {
    a.SetFloat("Kick", k.value);
    Frame();
    EXPECT_NEAR(BoneX(), k.x, 1e-4f) << "Kick " << k.value;
  }
}

TEST_F(AnimatorTest, BlendTreeChildrenShareNormalisedTime) {
  AnimatorController& c = Controller();
  c.parameters = {Param("Running", P::Float)};
  AnimatorState s;
  s.name = "Locomotion";
  s.blendTree.parameter = "Running";
  s.blendTree.children = {{&RampClip("walk", 0, 10, 1, true), 0},
                          {&RampClip("run", 0, 30, 3, true), 2}};
  c.states = {s};
  Animator& a = AddAnimator(c);
  // The length blends like the pose, (1 + 3) / 2 = 2 s. After one second both clips stand at half
  // their own length, walk at x 5 and run at x 15, which average to 10.
  a.SetFloat("Running", 1);  // half and half: one loop takes 2 s
  RunFor(1);
  AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
  EXPECT_NEAR(info.length, 2, 1e-4f);
  EXPECT_NEAR(info.normalizedTime, 0.5f, 0.01f);
  EXPECT_NEAR(BoneX(), 0.5f * 5 + 0.5f * 15, 0.2f);
}

TEST_F(AnimatorTest, ClipCurvesDriveFloatParametersAndBlendInCrossFades) {
  AnimationClip& kick = HoldClip("kick", 0, 1);
  kick.parameters.push_back({"right_foot_trigger",
                             CurveInterpolation::Linear,
                             {{0, 0}, {0.3f, 1}, {0.6f, 1}, {0.7f, 0}}});
  AnimationClip& stomp = HoldClip("stomp", 0, 1, true);
  stomp.parameters.push_back({"right_foot_trigger", CurveInterpolation::Linear, {{0, 1}, {1, 1}}});
  AnimatorController& c = Controller();
  c.parameters = {Param("right_foot_trigger", P::Float), Param("Fight", P::Trigger),
                  Param("Stop", P::Trigger)};
  c.states = {State("Run", HoldClip("run", 0), {To("Kick", {{"Fight", M::If, 0}})}),
              State("Kick", kick), State("Stomp", stomp, {To("Run", {{"Stop", M::If, 0}}, 0.4f)})};
  Animator& a = AddAnimator(c);
  // Set by hand but driven by clips of this controller, so a state without that curve puts the
  // parameter back to its default in the next frame.
  a.SetFloat("right_foot_trigger", 0.9f);
  Frame();
  EXPECT_EQ(a.GetFloat("right_foot_trigger"), 0) << "no curve in Run: the default";
  a.SetTrigger("Fight");
  std::vector<bool> above;
  // The first pass enters Kick at time 0, so entry n holds the curve at n / 60 s. The curve
  // crosses 0.5 at 0.15 s and 0.65 s, about 30 frames apart.
  for (int i = 0; i < 60; ++i) {
    Frame();
    above.push_back(a.GetFloat("right_foot_trigger") > 0.5f);
  }
  EXPECT_FALSE(above[5]);   // 0.1 s
  EXPECT_TRUE(above[26]);   // 0.45 s
  EXPECT_FALSE(above[53]);  // 0.9 s
  int count = static_cast<int>(std::count(above.begin(), above.end(), true));
  EXPECT_NEAR(count, 0.5 * 60, 2) << "above 0.5 from 0.15 s to 0.65 s";

  a.Play("Stomp");
  Frame();
  EXPECT_EQ(a.GetFloat("right_foot_trigger"), 1);
  a.SetTrigger("Stop");
  // Only starts the fade, at weight 0; the 12 frames after it make up the 0.2 s.
  Frame();
  Frames(12);  // 0.2 s into the 0.4 s fade to Run
  EXPECT_NEAR(a.GetFloat("right_foot_trigger"), 0.5f, 0.05f);
}

TEST_F(AnimatorTest, CurvesInABlendTreeBlendByTheChildWeights) {
  AnimationClip& left = HoldClip("left", 0, 1, true);
  left.parameters.push_back({"left_foot_trigger", CurveInterpolation::Linear, {{0, 1}, {1, 1}}});
  // Has no curve for the parameter, so it adds the default 0 by its weight: at Kick 0.25 the
  // result is 0.75 * 1 + 0.25 * 0.
  AnimationClip& right = HoldClip("right", 0, 1, true);
  AnimatorController& c = Controller();
  c.parameters = {Param("Kick", P::Float), Param("left_foot_trigger", P::Float)};
  AnimatorState s;
  s.name = "Kicks";
  s.blendTree.parameter = "Kick";
  s.blendTree.children = {{&left, 0}, {&right, 1}};
  c.states = {s};
  Animator& a = AddAnimator(c);
  for (float kick : {0.0f, 0.25f, 1.0f}) {
    a.SetFloat("Kick", kick);
    Frame();
    EXPECT_NEAR(a.GetFloat("left_foot_trigger"), 1 - kick, 1e-5f) << kick;
  }
}

TEST_F(AnimatorTest, StatesThatDoNotAnimateATargetBringItBackToRest) {
  // Must come before the animator first writes to the bone, so that 3 is taken as the rest value
  // that Still returns to.
  bone->SetLocalPosition({3, 0, 0});
  AnimatorController& c = Controller();
  c.parameters = {Param("t", P::Trigger)};
  AnimationClip& still = W().Assets().Create<AnimationClip>("still");
  still.length = 1;
  c.states = {State("Pose", HoldClip("pose", 0), {To("Still", {{"t", M::If, 0}})}),
              State("Still", still)};
  Animator& a = AddAnimator(c);
  Frame();
  EXPECT_EQ(BoneX(), 0);
  a.SetTrigger("t");
  Frame();
  EXPECT_EQ(BoneX(), 3);
}

TEST_F(AnimatorTest, PlaybackSpeedScalesStateTime) {
  AnimatorController& c = Controller();
  c.states = {State("Idle", HoldClip("idle", 0, 1, true))};
  Animator& a = AddAnimator(c);
  a.speed = 2;
  // At speed 2, a quarter of a second covers half of the 1 s clip.
  RunFor(0.25);
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, StateInfoTracksTheNewStateUntilItsClipEnds) {
  AnimatorController& c = Controller();
  c.parameters = {Param("Show", P::Trigger)};
  c.states = {State("Hidden", HoldClip("hidden", 0), {To("Shown", {{"Show", M::If, 0}}, 0.1f)}),
              State("Shown", RampClip("shown", 0, 1, 0.5f))};
  Animator& a = AddAnimator(c);
  Frame();
  int remembered = a.GetCurrentAnimatorStateInfo(0).fullPathHash;
  a.SetTrigger("Show");
  Frame();
  AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
  EXPECT_NE(info.fullPathHash, remembered);
  EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Shown"));
  EXPECT_TRUE(info.IsName("Base Layer.Shown"));
  EXPECT_LT(info.normalizedTime, 1);
  // Time counts from the start of the fade, not its end: 0.45 s is 0.9 of the 0.5 s clip, and 0.55
  // s brings it to 1 or more.
  RunFor(0.45);
  EXPECT_LT(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
  RunFor(0.1);
  EXPECT_GE(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
}

TEST_F(AnimatorTest, DisabledKeepsThePoseAndEnablingRestartsFromEntryWithDefaults) {
  AnimatorController& c = Controller();
  c.parameters = {Param("t", P::Trigger), Param("flag", P::Bool)};
  c.parameters[1].defaultBool = true;
  c.states = {State("Idle", HoldClip("idle", 0), {To("Go", {{"t", M::If, 0}})}),
              State("Go", HoldClip("go", 1))};
  Animator& a = AddAnimator(c);
  a.SetTrigger("t");
  // Moves the flag away from its default of true, so that reading true after enabling proves a
  // reset.
  a.SetBool("flag", false);
  Frame();
  EXPECT_EQ(BoneX(), 1);
  a.SetEnabled(false);
  bone->SetLocalPosition({7, 0, 0});
  Frames(3);
  EXPECT_EQ(BoneX(), 7) << "a disabled animator writes nothing";
  a.SetEnabled(true);
  // Checked before another frame runs, because enabling itself returns to the entry state.
  EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).fullPathHash, Hash("Idle"));
  EXPECT_TRUE(a.GetBool("flag"));
  Frame();
  EXPECT_EQ(BoneX(), 0);

  a.SetTrigger("t");
  Frame();
  EXPECT_EQ(BoneX(), 1);
  // Deactivating the whole object must restart the state machine just as disabling the component
  // does.
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).fullPathHash, Hash("Idle"));
}

TEST_F(AnimatorTest, ParametersSetBeforeTheFirstActivationHold) {
  root->SetActive(false);
  Animator& a = TwoStates({{"b", M::If, 0}});
  EXPECT_FALSE(a.IsAwake());
  // The first activation must keep this value, although enabling again later resets parameters to
  // their defaults.
  a.SetBool("b", true);
  root->SetActive(true);
  EXPECT_TRUE(a.GetBool("b"));
  Frame();
  EXPECT_EQ(BoneX(), 1);
}

TEST_F(AnimatorTest, ClipsDriveActiveFlagsAndRegisteredComponentProperties) {
  struct Fader : Behaviour {
    float alpha = 0;
  };
  Register<Fader>::Component("AnimationTestFader")
      .Base<Behaviour>()
      .Property<float>(
          "alpha", [](Fader& f) { return f.alpha; }, [](Fader& f, float v) { f.alpha = v; });
  // Sits on the bone, not the root, so the property track has to find both the object by path and
  // the component by its registered name.
  Fader& fader = bone->GetGameObject().AddComponent<Fader>();
  AnimationClip& clip = W().Assets().Create<AnimationClip>("fade");
  clip.length = 1;
  clip.active.push_back({"bone", {{0, true}, {0.5f, false}}});
  clip.properties.push_back(
      {"bone", "AnimationTestFader", "alpha", CurveInterpolation::Linear, {{0, 0}, {1, 1}}, {}});
  AnimatorController& c = Controller();
  c.states = {State("Fade", clip)};
  AddAnimator(c);
  RunFor(0.25);
  EXPECT_TRUE(bone->GetGameObject().ActiveSelf());
  EXPECT_NEAR(fader.alpha, 0.25f, 0.02f);
  RunFor(0.5);
  EXPECT_FALSE(bone->GetGameObject().ActiveSelf());
  // The bone was switched off at 0.5 s, yet the property track keeps writing to its component.
  EXPECT_NEAR(fader.alpha, 0.75f, 0.02f);
}

TEST_F(AnimatorTest, MissingTargetsAndBrokenTransitionsAreReportedNotFatal) {
  ExpectErrors();
  AnimationClip& clip = HoldClip("idle", 0);
  clip.transforms[0].path = "nowhere";
  AnimatorController& c = Controller();
  // The first transition names a state that does not exist, the second a parameter that does not.
  // Together with the track path above, that makes three separate messages while frames go on
  // running.
  c.states = {State("Idle", clip, {To("Missing", {}), To("Idle", {{"ghost", M::If, 0}})})};
  AddAnimator(c);
  Frames(3);
  EXPECT_TRUE(W().Log().Contains("no object at path \"nowhere\""));
  EXPECT_TRUE(W().Log().Contains("no state named \"Missing\""));
  EXPECT_TRUE(W().Log().Contains("no parameter named \"ghost\""));
}

}  // namespace
