/*
 * Checks how two progress bars turn level steps into numbers in the game context and on screen.
 * On_LevelStart resets the round and writes the level labels; AddProgress then advances StepIndex
 * and rates the round in stars. The slider version also stores Completion, which moves the slider,
 * while the steps bar adds one marker object per step and rates good steps alone. StarsFor holds
 * the rating rule and is tested without a scene. The fixtures share the started scene's context,
 * so a test sets StepsInLevel before it adds progress.
 */
#include <gmock/gmock.h>

#include "engine/core/asset.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "framework/base_template/game_context_base.hpp"
#include "framework/base_template/state_scene.hpp"
#include "framework/ui_manager/modules/progress_context.hpp"
#include "framework/ui_manager/modules/slider_handler.hpp"
#include "framework/ui_manager/modules/steps_bar_handler.hpp"

using namespace Orvessa::Internal::UIManager::Modules;
using namespace Orvessa::Internal::UIManager::Modules::ScreenInGameProgressBar;

namespace {

class ProgressModulesTest : public TestSupport::StartedStateSceneTest {
 protected:
  // Dereferences the manager, so it must not be used once a test has destroyed it.
  Orvessa::Internal::BaseTemplate::GameContextBase& Ctx() { return *manager->Context(); }
  Engine::Text& AddText(const char* name) {
    return W().CreateObject(name).AddComponent<Engine::Text>();
  }
  SliderHandler& MakeSlider(bool withTexts = true) {
    // The batch stays open until the slider and label references are set, so the handler is fully
    // wired when the batch ends. The frame afterwards lets the new objects start before a test
    // uses them.
    W().BeginBatch();
    auto& canvas = W().CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    auto& bar = W().CreateObject("Bar", &canvas.GetTransform());
    bar.AddComponent<Engine::RectTransform>();
    auto& slider = bar.AddComponent<Engine::Slider>();
    auto& handler = bar.AddComponent<SliderHandler>();
    handler.slider = &slider;
    // Without texts both label fields stay unset, and tests still call On_LevelStart on such a
    // handler, so the labels are optional.
    if (withTexts) {
      handler.currentLevelText = &AddText("Current");
      handler.nextLevelText = &AddText("Next");
    }
    W().EndBatch();
    Frame();
    return handler;
  }
};

TEST(StarsFor, CeilOfAThirdOfTheStepsLimitedToThree) {
  struct Case {
    int good, steps, stars;
  };
  // The rule is ceil(good / steps * 3), at most 3. For example, 4 of 10 gives 1.2 and so 2 stars,
  // 2 of 6 gives exactly 1, and 5 of 4 gives 3.75, rounded up to 4 and limited to 3. With zero or
  // negative steps a division would be useless: no good step gives 0 stars, and one or more gives
  // 3.
  const Case cases[] = {{0, 10, 0}, {1, 10, 1},  {3, 10, 1}, {4, 10, 2}, {6, 10, 2},
                        {7, 10, 3}, {10, 10, 3}, {2, 6, 1},  {3, 6, 2},  {5, 6, 3},
                        {3, 4, 3},  {5, 4, 3},   {0, 0, 0},  {2, 0, 3},  {1, -3, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(StarsFor(c.good, c.steps), c.stars) << c.good << " of " << c.steps;
}

TEST_F(ProgressModulesTest, SliderLevelStartShowsTheNumbersAndClearsTheProgress) {
  SliderHandler& handler = MakeSlider();
  // CurrentLevel counts from zero, so 1 is shown as level "2" with "3" as the next one.
  Ctx().SetValue("CurrentLevel", 1);
  Ctx().SetValue("Stars", 2);
  Ctx().SetValue("StepIndex", 5);
  // No handler method is called between this write and the check, so the slider has to react to
  // the context change itself.
  Ctx().SetValue("Completion", 0.5f);
  EXPECT_FLOAT_EQ(handler.slider->Value(), 0.5f) << "the slider follows the context";
  handler.On_LevelStart();
  EXPECT_EQ(handler.currentLevelText->text, "2");
  EXPECT_EQ(handler.nextLevelText->text, "3");
  EXPECT_EQ(Ctx().GetInt("StepIndex"), 0);
  EXPECT_EQ(Ctx().GetInt("Stars"), 0);
  EXPECT_EQ(Ctx().GetFloat("Completion"), 0.0f);
  EXPECT_EQ(handler.slider->Value(), 0);
}

TEST_F(ProgressModulesTest, SliderStepsFillTheBarAndRateTheKills) {
  SliderHandler& handler = MakeSlider(false);
  handler.On_LevelStart();
  Ctx().SetValue("StepsInLevel", 4);
  // Completion is StepIndex / 4, and the fifth step goes past the level's end: 5 / 4 = 1.25 stays
  // in the context. The stars follow the same count: 0.75, 1.5 and 2.25 round up to 1, 2 and 3.
  const float fills[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.25f};
  const int stars[] = {1, 2, 3, 3, 3};
  for (int i = 0; i < 5; ++i) {
    handler.AddProgress(i % 2 == 0);  // the flag changes nothing here
    EXPECT_EQ(Ctx().GetInt("StepIndex"), i + 1);
    EXPECT_FLOAT_EQ(Ctx().GetFloat("Completion"), fills[i]) << "not clamped";
    EXPECT_EQ(Ctx().GetInt("Stars"), stars[i]);
  }
  EXPECT_FLOAT_EQ(handler.slider->Value(), 1.0f) << "the slider clamps itself";
}

TEST_F(ProgressModulesTest, ALevelWithoutStepsCountsAsCompleteNotNaN) {
  SliderHandler& handler = MakeSlider(false);
  handler.On_LevelStart();
  // Set after On_LevelStart and before the first step, because AddProgress would divide by this
  // value. One step out of zero must give a full bar and three stars.
  Ctx().SetValue("StepsInLevel", 0);
  handler.AddProgress(true);
  EXPECT_EQ(Ctx().GetFloat("Completion"), 1.0f);
  EXPECT_EQ(Ctx().GetInt("Stars"), 3);
  EXPECT_EQ(handler.slider->Value(), 1.0f);
}

TEST_F(ProgressModulesTest, StarsAreWrittenBeforeTheCompletionThatMayEndTheLevel) {
  SliderHandler& handler = MakeSlider(false);
  handler.On_LevelStart();
  Ctx().SetValue("StepsInLevel", 1);
  std::vector<int> starsSeenAtCompletion;
  // The listener runs on context changes and notes the star count whenever Completion has reached
  // 1. With one step in the level, a single AddProgress completes it. If Completion were written
  // before Stars, the first entry would still hold the 0 from the level start, so the test looks
  // at front() and not at the last entry.
  Ctx().OnContextChanged.Add(
      Engine::Delegate<Orvessa::Internal::BaseTemplate::GameContextBase&>::From(
          [&](Orvessa::Internal::BaseTemplate::GameContextBase& c) {
            if (c.GetFloat("Completion") >= 1) starsSeenAtCompletion.push_back(c.GetInt("Stars"));
          }));
  handler.AddProgress(true);
  ASSERT_FALSE(starsSeenAtCompletion.empty());
  EXPECT_EQ(starsSeenAtCompletion.front(), 3);
}

// Adds a steps bar with a grid and two marker templates to the scene. The templates create plain
// objects named "good" and "bad", so the order of steps can be read back from the names of the
// grid's children.
class StepsBarTest : public ProgressModulesTest {
 protected:
  void SetUp() override {
    ProgressModulesTest::SetUp();
    good = &W().Assets().Create<Engine::FunctionTemplate>(
        "Good", [](Engine::World& w, Engine::Transform* parent) -> Engine::GameObject& {
          return w.CreateObject("good", parent);
        });
    bad = &W().Assets().Create<Engine::FunctionTemplate>(
        "Bad", [](Engine::World& w, Engine::Transform* parent) -> Engine::GameObject& {
          return w.CreateObject("bad", parent);
        });
    W().BeginBatch();
    auto& canvas = W().CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    auto& bar = W().CreateObject("Steps", &canvas.GetTransform());
    // The width of 500 differs from the 204 expected later, which shows that the level start
    // resized the bar; the height of 60 must survive.
    bar.AddComponent<Engine::RectTransform>().sizeDelta = {500, 60};
    grid = &W().CreateObject("Grid", &bar.GetTransform()).AddComponent<Engine::GridLayoutGroup>();
    grid->GetGameObject().AddComponent<Engine::RectTransform>();
    grid->cellSize = {40, 40};
    grid->spacing = {8, 0};
    // The two paddings differ on purpose for the width check: only the left one enters the
    // formula.
    grid->padding.left = 6;
    grid->padding.right = 50;
    handler = &bar.AddComponent<StepsBarHandler>();
    handler->stepGood = good;
    handler->stepBad = bad;
    handler->currentLevelText = &AddText("Current");
    handler->nextLevelText = &AddText("Next");
    handler->stepsGrid = grid;
    W().EndBatch();
  }
  // Destroyed objects remain children of the grid until a frame has passed, so marked ones are
  // skipped here.
  std::vector<std::string> Markers() const {
    std::vector<std::string> out;
    for (Engine::Transform* t : grid->GetTransform().Children())
      if (!t->GetGameObject().IsMarkedForDestroy()) out.push_back(t->GetGameObject().Name());
    return out;
  }
  // Plain pointers to objects that the world and its assets hold; the fixture does not delete
  // them.
  Engine::FunctionTemplate* good = nullptr;
  Engine::FunctionTemplate* bad = nullptr;
  Engine::GridLayoutGroup* grid = nullptr;
  StepsBarHandler* handler = nullptr;
};

TEST_F(StepsBarTest, LevelStartSizesTheBarAndStepsAddMarkersAndStars) {
  Ctx().SetValue("StepsInLevel", 4);
  handler->On_LevelStart();
  EXPECT_EQ(handler->currentLevelText->text, "1");
  EXPECT_EQ(handler->nextLevelText->text, "2");
  // (40 + 8) * 4 + 6 + 6: the left padding twice, the right one not at all.
  EXPECT_FLOAT_EQ(handler->Rect()->Size().x, 204);
  EXPECT_FLOAT_EQ(handler->Rect()->Size().y, 60);
  const int stars[] = {1, 2, 3, 3};
  for (int i = 0; i < 4; ++i) {
    // The second step is bad, so after four steps StepIndex is 4 while roundGoodSteps is 3.
    handler->AddProgress(i != 1);
    EXPECT_EQ(Ctx().GetInt("StepIndex"), i + 1);
  }
  EXPECT_THAT(Markers(), testing::ElementsAre("good", "bad", "good", "good"));
  EXPECT_EQ(handler->roundGoodSteps, 3);
  EXPECT_EQ(Ctx().GetInt("Stars"), stars[2]) << "ceil(3 / 4 * 3) = 3";

  Ctx().SetValue("CurrentLevel", 1);
  handler->On_LevelStart();
  // Checked before a frame runs: the old markers are already marked for destruction, and only
  // after the next Frame() does the child count drop to 0.
  EXPECT_TRUE(Markers().empty()) << "the previous level's markers go";
  EXPECT_EQ(handler->roundGoodSteps, 0);
  EXPECT_EQ(handler->currentLevelText->text, "2");
  EXPECT_EQ(handler->nextLevelText->text, "3");
  Frame();
  EXPECT_EQ(grid->GetTransform().ChildCount(), 0);
}

TEST_F(StepsBarTest, ThirdOfFourGoodStepsAlreadyGivesThreeStars) {
  Ctx().SetValue("StepsInLevel", 4);
  handler->On_LevelStart();
  // 3 / 4 * 3 = 2.25 rounds up to 3, so one missed step of four still allows the full rating.
  for (int expected : {1, 2, 3, 3}) {
    handler->AddProgress(true);
    EXPECT_EQ(Ctx().GetInt("Stars"), expected);
  }
}

TEST_F(ProgressModulesTest, ModulesWithoutAGameManagerLogAndChangeNothing) {
  ExpectErrors();
  // The frame after Destroy lets the manager really go before the handler is created. From here on
  // both handler calls must return without touching a context, leaving only the log entry.
  W().Destroy(manager->GetGameObject());
  Frame();
  SliderHandler& handler = MakeSlider(false);
  handler.AddProgress(true);
  handler.On_LevelStart();
  EXPECT_TRUE(W().Log().Contains("no game manager"));
}

}  // namespace
