/*
 * Checks two screen transitions over simulated time. The win screen reads Stars from the game
 * context when it is shown, sets its label at once and then reveals the stars through a timed
 * sequence that hiding must stop. The tutorial hint waits for a delay and fades a canvas group in;
 * it needs no game manager, so its fixture is a plain world. The tests advance time with RunFor
 * and compare the visible state just before and after the expected moments.
 */
#include <gmock/gmock.h>

#include "framework/base_template/game_context_base.hpp"
#include "framework/base_template/state_scene.hpp"
#include "framework/ui_manager/modules/stars_display_transition.hpp"
#include "framework/ui_manager/modules/tutorial_display_transition.hpp"
#include "framework/ui_manager/ui_behaviour.hpp"

using namespace Orvessa::Internal::UIManager;
using namespace Orvessa::Internal::UIManager::Modules::ScreenWinStars;
using Orvessa::Internal::UIManager::Modules::IdleTutorial::TutorialDisplayTransition;

namespace {

/// A win screen: a banner, a label, three stars with their parts and animators.
class WinStarsTest : public TestSupport::StartedStateSceneTest {
 protected:
  void SetUp() override {
    StartedStateSceneTest::SetUp();
    // Objects are created and wired inside one batch, so the components have their references when
    // it ends. Reset follows EndBatch and gives the tests a common starting state.
    W().BeginBatch();
    Engine::GameObject& screen = W().CreateObject("Win");
    transition = &screen.AddComponent<StarsDisplayTransition>();
    transition->anim = &screen.AddComponent<Engine::Animator>();
    transition->bannerGraphic = &W().CreateObject("Banner", &screen.GetTransform());
    transition->label =
        &W().CreateObject("Label", &screen.GetTransform()).AddComponent<Engine::Text>();
    for (int i = 0; i < 3; ++i) {
      Engine::GameObject& go = W().CreateObject("Star" + std::to_string(i), &screen.GetTransform());
      StarReward& star = go.AddComponent<StarReward>();
      star.anim = &go.AddComponent<Engine::Animator>();
      star.imageEmpty = &W().CreateObject("Empty", &go.GetTransform());
      star.imageFull = &W().CreateObject("Full", &go.GetTransform());
      star.efectsHolder = &W().CreateObject("Fx", &go.GetTransform());
      transition->stars.push_back(&star);
    }
    W().EndBatch();
    transition->Reset();
  }
  StarReward& Star(int i) { return *transition->stars[static_cast<size_t>(i)]; }
  /// "-" hidden, "o" an empty frame, "*" earned (its animation on).
  std::string Stars() {
    std::string out;
    for (int i = 0; i < 3; ++i) {
      StarReward& s = Star(i);
      // The active flag is tested first, so a hidden star reads "-" whatever its animator's state
      // is.
      out += !s.GetGameObject().ActiveSelf() ? '-' : s.anim->Enabled() ? '*' : 'o';
    }
    return out;
  }
  void ShowWith(int stars) {
    // The rating must be in the context before the show starts, because the transition picks its
    // label and stars from it. The null callback is a valid argument.
    manager->Context()->SetValue("Stars", stars);
    transition->StartTransitionShow(nullptr);
  }
  StarsDisplayTransition* transition = nullptr;
};

TEST(RatingText, NamesZeroToThreeStarsAndNothingElse) {
  // Values just outside 0 to 3 give an empty string instead of failing.
  const std::pair<int, const char*> cases[] = {{-1, ""},    {0, "Try Again?"}, {1, "Nice"},
                                               {2, "Good"}, {3, "Perfect!"},   {4, ""}};
  for (auto [n, text] : cases) EXPECT_EQ(StarsDisplayTransition::RatingText(n), text) << n;
}

TEST_F(WinStarsTest, ThreeStarsFillOneByOneAfterASecond) {
  bool called = false;
  manager->Context()->SetValue("Stars", 3);
  transition->StartTransitionShow([&] { called = true; });
  EXPECT_EQ(transition->label->text, "Perfect!");
  EXPECT_EQ(Stars(), "---");
  // The stars fill at about 1.0, 1.4 and 1.8 s. The probes lie 0.05 s on either side of these
  // moments, which leaves room for the frame step. The first moment also brings up the empty
  // frames of the other two stars.
  const std::pair<double, const char*> timeline[] = {{0.95, "---"}, {1.05, "*oo"}, {1.35, "*oo"},
                                                     {1.45, "**o"}, {1.75, "**o"}, {1.85, "***"}};
  double at = 0;
  for (auto [time, expected] : timeline) {
    // RunFor takes a duration while the table holds absolute times, so the step is the difference,
    // for example 1.05 - 0.95 = 0.1 s.
    RunFor(time - at);
    at = time;
    EXPECT_EQ(Stars(), expected) << "at " << time << " s";
  }
  EXPECT_TRUE(transition->anim->Enabled());
  EXPECT_FALSE(transition->Sequence().IsActive());
  EXPECT_FALSE(called) << "this transition never calls back";
}

TEST_F(WinStarsTest, NoStarsShowsEmptyFramesAndStillPlaysTheScreen) {
  ShowWith(0);
  EXPECT_EQ(transition->label->text, "Try Again?");
  // Two seconds lie past the last reveal at about 1.8 s, so nothing is still pending when the
  // stars are read.
  RunFor(2.0);
  EXPECT_EQ(Stars(), "ooo");
  EXPECT_TRUE(Star(0).imageEmpty->ActiveSelf());
  EXPECT_TRUE(transition->anim->Enabled());
}

TEST_F(WinStarsTest, ARatingOutsideTheRangeShowsAnEmptyLabel) {
  // The label and the stars treat 7 differently: the text has no entry for it, while the reveal
  // fills the three stars there are.
  ShowWith(7);
  EXPECT_EQ(transition->label->text, "");
  RunFor(2.0);
  EXPECT_EQ(Stars(), "***");
}

TEST_F(WinStarsTest, HidingEarlyResetsAtOnceAndStopsTheReveal) {
  ShowWith(2);
  // 1.2 s falls between the first star at about 1.0 s and the second at about 1.4 s, so one reveal
  // is still pending when the screen is hidden.
  RunFor(1.2);
  EXPECT_EQ(Stars(), "*oo");
  transition->StartTransitionHide(nullptr);
  EXPECT_EQ(Stars(), "---");
  EXPECT_FALSE(transition->bannerGraphic->ActiveSelf());
  EXPECT_FALSE(transition->anim->Enabled());
  EXPECT_FALSE(transition->Sequence().IsActive());
  RunFor(3.0);
  EXPECT_EQ(Stars(), "---") << "no star of the hidden screen may pop in later";
  // Shows the same transition again: the wait of about a second must start anew, without leftovers
  // from the stopped sequence.
  ShowWith(1);
  RunFor(1.1);
  EXPECT_EQ(Stars(), "*oo") << "a new show starts its own reveal";
}

TEST_F(WinStarsTest, AStarResetsItsPartsAndShowsItsFrame) {
  StarReward& star = Star(0);
  // Switches on the animator and two parts first, so that Reset has something to undo. Reset must
  // also hide the star's own object, which the last entry of the list checks.
  star.Show(true);
  star.efectsHolder->SetActive(true);
  star.imageFull->SetActive(true);
  star.Reset();
  // Get() turns the references into plain pointers, because a braced list in a range-for needs one
  // common type.
  for (Engine::GameObject* part : {star.efectsHolder.Get(), star.imageFull.Get(),
                                   star.imageEmpty.Get(), &star.GetGameObject()})
    EXPECT_FALSE(part->ActiveSelf()) << part->Name();
  EXPECT_FALSE(star.anim->Enabled());
  star.Show(false);
  EXPECT_TRUE(star.imageEmpty->ActiveSelf());
  EXPECT_FALSE(star.imageFull->ActiveSelf()) << "the full look only comes from the animation";
  EXPECT_FALSE(star.anim->Enabled());
}

class TutorialHintTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Engine::GameObject& go = W().CreateObject("Hint");
    group = &go.AddComponent<Engine::CanvasGroup>();
    // The group starts transparent, as Reset is not called here; the later checks for 0 rely on
    // it.
    group->alpha = 0;
    hint = &go.AddComponent<TutorialDisplayTransition>();
    hint->canvasGroup = group;
    hint->delay = 2;
  }
  Engine::CanvasGroup* group = nullptr;
  TutorialDisplayTransition* hint = nullptr;
};

TEST_F(TutorialHintTest, FadesInAfterItsDelayAndHidesAtOnce) {
  int calls = 0;
  hint->StartTransitionShow([&] { ++calls; });
  EXPECT_EQ(calls, 1) << "calls back at once";
  // The probes are at 1.95 s, still inside the 2 s delay, at 2.5 s, in the middle of the fade, and
  // at 3.1 s, when it is complete.
  RunFor(1.95);
  EXPECT_EQ(group->alpha, 0);
  RunFor(0.55);
  EXPECT_GT(group->alpha, 0.1f);
  EXPECT_LT(group->alpha, 1.0f);
  RunFor(0.6);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  hint->StartTransitionHide([&] { ++calls; });
  EXPECT_EQ(group->alpha, 0);
  EXPECT_EQ(calls, 2);
}

TEST_F(TutorialHintTest, HidingDuringTheDelayKillsTheFade) {
  hint->StartTransitionShow(nullptr);
  RunFor(1.0);
  hint->StartTransitionHide(nullptr);
  // Runs to 4 s after the show, well past the 3.1 s by which an undisturbed fade is complete.
  RunFor(3.0);
  EXPECT_EQ(group->alpha, 0);
}

}  // namespace
