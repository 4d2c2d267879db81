/*
 * Checks a slider's value rules, its fill and its response to touch. The fixture builds a
 * touchable 400-unit bar with a fill child and records each reported change in a list. Values are
 * set either by call or by pointer events, which need the event system to be created first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/slider.hpp"
#include "engine/ui/ui_fixture.hpp"

using namespace Engine;

namespace {

class SliderTest : public UiTestSupport::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject& bar = Touchable("bar", nullptr, {0, 0}, {400, 40});
    // The fill has no size of its own, so its width comes purely from the anchors the slider gives
    // it: 0.6 of 400 is 240.
    GameObject& fill = Element("fill", &bar.GetTransform(), {0, 0}, {0, 0});
    slider = &bar.AddComponent<Slider>();
    slider->fillRect = fill.GetComponent<RectTransform>();
    slider->onValueChanged.AddListener(
        Delegate<float>::From([this](float v) { changes.push_back(v); }));
  }
  Slider* slider = nullptr;
  std::vector<float> changes;
};

struct ValueCase {
  float min, max;
  bool whole;
  float set, expected;
};

TEST_F(SliderTest, ValueIsClampedAndRounded) {
  const ValueCase cases[] = {{0, 1, false, 0.25f, 0.25f}, {0, 1, false, 3, 1},
                             {0, 1, false, -2, 0},        {0, 10, true, 4.6f, 5},
                             {-5, 5, false, -7, -5},      {2, 2, false, 9, 2}};
  for (const ValueCase& c : cases) {
    // The limits go in before the value because SetValue clamps against the current ones; the same
    // slider is reused for every row.
    slider->minValue = c.min;
    slider->maxValue = c.max;
    slider->wholeNumbers = c.whole;
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->Value(), c.expected) << c.set << " in " << c.min << ".." << c.max;
  }
  // The last row left the range at 2..2, where a plain division by max - min would be by zero.
  EXPECT_EQ(slider->NormalizedValue(), 0) << "an empty range reads as 0";
}

TEST_F(SliderTest, FillSpansToTheValueAndChangesAreReportedOnce) {
  slider->SetValue(0.6f);
  EXPECT_EQ(slider->fillRect->anchorMin, Vec2(0, 0));
  EXPECT_EQ(slider->fillRect->anchorMax, Vec2(0.6f, 1));
  EXPECT_NEAR(slider->fillRect->Size().x, 240, 1e-3f);
  slider->SetValue(0.6f);
  // NaN must be dropped explicitly, as it compares unequal to the current value and would
  // otherwise pass for a change.
  slider->SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider->Value(), 0.6f);
  slider->SetValueWithoutNotify(0.2f);
  EXPECT_EQ(changes, (std::vector<float>{0.6f}));
  EXPECT_EQ(slider->fillRect->anchorMax.x, 0.2f);
}

TEST_F(SliderTest, PressingAndDraggingOverTheBarSetsTheValue) {
  Events();
  Down(Screen({-100, 0}));  // a quarter of the 400-wide bar
  EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f);
  // This is 100 units past the bar's right edge; the drag still reaches the slider and clamps to
  // the maximum.
  Move(Screen({300, 0}));
  EXPECT_FLOAT_EQ(slider->Value(), 1);
  Up(Screen({300, 0}));
  slider->interactable = false;
  // On an interactable slider, a press at the left end would set 0, so a value still at 1 proves
  // the press was ignored.
  Down(Screen({-200, 0}));
  EXPECT_FLOAT_EQ(slider->Value(), 1);
}

}  // namespace
