/*
 * Checks how a UI panel shows and hides itself through its transitions, and how the
 * animation-driven transitions decide when to call back. A panel starts a transition, waits for
 * its callback, switches touch blocking and then tells its own caller. The tests replace real
 * transitions with one that finishes on command, which lets them look at the state between start
 * and end. The later tests run a clip and an animator trigger over simulated time instead.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "engine/animation/animation.hpp"
#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "framework/ui_manager/ui_behaviour.hpp"
#include "framework/ui_manager/ui_transition_animation.hpp"
#include "framework/ui_manager/ui_transition_animator_trigger.hpp"
#include "support/world_fixture.hpp"

using namespace Orvessa::Internal::UIManager;

namespace {

/// A transition that calls back only when told to, recording what it was asked.
class ManualTransition : public UITransition {
 public:
  // The callback is stored and not run, so the transition stays open until a test calls it. A
  // second start of the same kind overwrites the stored one.
  void StartTransitionShow(TransitionCallback c) override { pendingShow = std::move(c); }
  void StartTransitionHide(TransitionCallback c) override { pendingHide = std::move(c); }
  TransitionCallback pendingShow, pendingHide;
};

class UIBehaviourTest : public TestSupport::WorldTest {
 protected:
  /// A panel object with `setup` adding components before it wakes.
  template <class F>
  UIBehaviour& Panel(F setup, bool showAtStart = false) {
    // The panel picks its transitions from the components it finds on waking, so everything that
    // setup adds has to be in place before the batch ends.
    W().BeginBatch();
    Engine::GameObject& go = W().CreateObject("Panel");
    setup(go);
    UIBehaviour& panel = go.AddComponent<UIBehaviour>();
    panel.showAtStart = showAtStart;
    W().EndBatch();
    return panel;
  }
  bool Blocks(const UIBehaviour& p) const { return p.CanvasGroup()->blocksRaycasts; }
};

TEST_F(UIBehaviourTest, WithoutTransitionsTwoBasicOnesSwitchTheObject) {
  UIBehaviour& panel = Panel([](Engine::GameObject&) {});
  ASSERT_NE(panel.showTransition.Get(), nullptr);
  ASSERT_NE(panel.hideTransition.Get(), nullptr);
  EXPECT_NE(panel.showTransition.Get(), panel.hideTransition.Get()) << "two separate ones";
  EXPECT_NE(dynamic_cast<UITransitionBasic*>(panel.hideTransition.Get()), nullptr);
  EXPECT_FALSE(Blocks(panel));
  // The panel is still to be switched off after it wakes; one frame lets its first activation
  // finish.
  Frame();
  EXPECT_FALSE(panel.GetGameObject().ActiveSelf()) << "hidden at its first activation";
  panel.Show();
  EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
  EXPECT_TRUE(Blocks(panel));
  panel.Hide();
  // The basic transitions work at once, so no frame is needed between the call and the check.
  EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
  EXPECT_FALSE(Blocks(panel));
}

TEST_F(UIBehaviourTest, OneTransitionShowsAndANewBasicOneHides) {
  ManualTransition* manual = nullptr;
  // A single transition found on the object goes to showing, and hiding gets a basic one made for
  // it.
  UIBehaviour& panel =
      Panel([&](Engine::GameObject& go) { manual = &go.AddComponent<ManualTransition>(); });
  EXPECT_EQ(panel.showTransition.Get(), manual);
  EXPECT_NE(dynamic_cast<UITransitionBasic*>(panel.hideTransition.Get()), nullptr);
  ManualTransition* second = nullptr;
  // With two on the object, the first shows and the second hides, in the order they were added.
  UIBehaviour& two = Panel([&](Engine::GameObject& go) {
    go.AddComponent<ManualTransition>();
    second = &go.AddComponent<ManualTransition>();
  });
  EXPECT_EQ(two.hideTransition.Get(), second);
}

TEST_F(UIBehaviourTest, TouchesAreOnBeforeTheCallerHearsTheShowEnded) {
  ManualTransition* manual = nullptr;
  UIBehaviour& panel =
      Panel([&](Engine::GameObject& go) { manual = &go.AddComponent<ManualTransition>(); }, true);
  Frame();
  bool blockedAtCallback = false;
  // The callback reads the blocking state at the moment it runs. Had the panel called its caller
  // first and enabled touches afterwards, the value recorded would be false.
  panel.Show([&] { blockedAtCallback = Blocks(panel); });
  EXPECT_FALSE(Blocks(panel)) << "not before the transition ends";
  manual->pendingShow();
  EXPECT_TRUE(blockedAtCallback);
}

TEST_F(UIBehaviourTest, AHideDuringAShowStartsAtOnceAndTheShowsEndStillEnablesTouches) {
  ManualTransition* manual = nullptr;
  UIBehaviour& panel = Panel([&](Engine::GameObject& go) {
    manual = &go.AddComponent<ManualTransition>();
    go.AddComponent<ManualTransition>();
  });
  auto* hide = static_cast<ManualTransition*>(panel.hideTransition.Get());
  panel.Show();
  // Keeps a copy of the show's callback so that it can be fired late, after the hide has already
  // finished.
  TransitionCallback showEnd = manual->pendingShow;
  int hidden = 0;
  panel.Hide([&] { ++hidden; });
  ASSERT_TRUE(hide->pendingHide) << "the hide started at once";
  hide->pendingHide();
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(Blocks(panel));
  // The hide does not cancel the earlier show, so whichever end arrives last sets the blocking
  // state, here the show's.
  showEnd();
  EXPECT_TRUE(Blocks(panel));
}

class ClipTransitionTest : public UIBehaviourTest {
 protected:
  void SetUp() override {
    UIBehaviourTest::SetUp();
    clip = &W().Assets().Create<Engine::AnimationClip>("Pop");
    clip->length = 0.5f;
  }
  UITransitionAnimation& Make(const std::string& name, float speed = 1) {
    W().BeginBatch();
    Engine::GameObject& go = W().CreateObject("Clip");
    auto& player = go.AddComponent<Engine::Animation>();
    // With automatic play off, the clip runs only when the transition starts it, which keeps the
    // timing below exact.
    player.playAutomatically = false;
    player.clips.push_back({"Pop", clip, speed});
    // Only the empty-name case gets a default clip. A named case must find its clip in the list by
    // name.
    if (name.empty()) player.clip = clip;
    auto& t = go.AddComponent<UITransitionAnimation>();
    t.animationName = name;
    W().EndBatch();
    return t;
  }
  Engine::AnimationClip* clip = nullptr;
};

TEST_F(ClipTransitionTest, AnEmptyNamePlaysTheDefaultClipForwardsThenBackwards) {
  UITransitionAnimation& t = Make("");
  EXPECT_EQ(t.animationName, "Pop");
  EXPECT_TRUE(t.playBackwardsForHide);
  int shown = 0, hidden = 0;
  t.StartTransitionShow([&] { ++shown; });
  Engine::AnimationState& state = *t.Player()->GetState("Pop");
  EXPECT_EQ(state.speed, 1);
  // The clip lasts 0.5 s at speed 1, so 0.3 s is still inside it and 0.7 s in total is past its
  // end.
  RunFor(0.3);
  EXPECT_EQ(shown, 0);
  RunFor(0.4);
  EXPECT_EQ(shown, 1);
  t.StartTransitionHide([&] { ++hidden; });
  // Hiding plays the same clip backwards by turning its speed to -1, and it takes the same 0.5 s
  // before the callback.
  EXPECT_EQ(state.speed, -1);
  EXPECT_TRUE(t.GetGameObject().ActiveSelf()) << "hiding leaves the object on";
  RunFor(0.7);
  EXPECT_EQ(hidden, 1);
}

TEST_F(ClipTransitionTest, ANamedClipShowsAtItsConfiguredSpeed) {
  UITransitionAnimation& t = Make("Pop", 2);
  EXPECT_EQ(t.initialSpeed, 2);
  EXPECT_FALSE(t.playBackwardsForHide);
  int shown = 0;
  t.StartTransitionShow([&] { ++shown; });
  // At speed 2 the 0.5 s clip is over after 0.25 s, so it fits into 0.35 s; at speed 1 it would
  // not.
  RunFor(0.35);
  EXPECT_EQ(shown, 1);
}

TEST_F(ClipTransitionTest, AnUnknownClipIsAnErrorToTheCallerAndNeverCallsBack) {
  UITransitionAnimation& t = Make("Missing");
  int shown = 0;
  // The error reaches the caller from the start call itself, and no wait is left behind that could
  // call back later.
  EXPECT_THROW(t.StartTransitionShow([&] { ++shown; }), std::invalid_argument);
  RunFor(1);
  EXPECT_EQ(shown, 0);
}

TEST_F(ClipTransitionTest, SwitchingTheObjectOffStopsTheWaitWithoutACallback) {
  UITransitionAnimation& t = Make("Pop");
  int shown = 0;
  t.StartTransitionShow([&] { ++shown; });
  Frame();
  t.GetGameObject().SetActive(false);
  RunFor(1);
  // Switching the object on again does not take up the old wait, so the caller never hears of that
  // show.
  t.GetGameObject().SetActive(true);
  RunFor(1);
  EXPECT_EQ(shown, 0);
}

TEST_F(UIBehaviourTest, ATriggerTransitionWaitsForTheNewStateToEnd) {
  auto& idle = W().Assets().Create<Engine::AnimationClip>("Idle");
  idle.length = 1;
  // Idle loops so that the animator stays in it until a trigger moves it on.
  idle.loop = true;
  auto& pop = W().Assets().Create<Engine::AnimationClip>("PopIn");
  pop.length = 0.5f;
  auto& controller = W().Assets().Create<Engine::AnimatorController>("Screen");
  controller.parameters = {{"Show", Engine::AnimatorParameterType::Trigger},
                           {"Never", Engine::AnimatorParameterType::Trigger}};
  Engine::AnimatorState idleState{"Idle", &idle};
  Engine::AnimatorTransition toPop;
  toPop.destination = "Pop";
  toPop.conditions = {{"Show"}};
  // With no blend time the animator is in Pop as soon as the trigger is handled, so the wait
  // depends on Pop's 0.5 s alone.
  toPop.duration = 0;
  idleState.transitions = {toPop};
  controller.states = {idleState, Engine::AnimatorState{"Pop", &pop}};
  controller.entryState = "Idle";
  W().BeginBatch();
  Engine::GameObject& go = W().CreateObject("Screen");
  go.AddComponent<Engine::Animator>().SetController(&controller);
  auto& t = go.AddComponent<UITransitionAnimatorTrigger>();
  t.triggerNameShow = "Show";
  // This parameter exists in the controller, but no transition has it as a condition, so setting
  // it leaves the state unchanged.
  t.triggerNameHide = "Never";
  W().EndBatch();
  // Lets the animator enter Idle first, so that the trigger causes a change of state that the
  // transition can see.
  Frame();
  int shown = 0, hidden = 0;
  t.StartTransitionShow([&] { ++shown; });
  RunFor(0.3);
  EXPECT_EQ(shown, 0) << "the new state is still playing";
  RunFor(0.4);
  EXPECT_EQ(shown, 1);
  t.StartTransitionHide([&] { ++hidden; });
  RunFor(2);
  EXPECT_EQ(hidden, 0) << "a trigger that changes no state never calls back";
}

}  // namespace
