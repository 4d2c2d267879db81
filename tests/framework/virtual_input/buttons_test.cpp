/*
 * Drives the on-screen buttons by calling their pointer handlers directly, with no real input
 * device involved. A press goes in as pointer data with a finger id, and what comes out is read
 * from a boolean channel or from a log of the events raised. The last two tests cover the drag
 * threshold, first as plain arithmetic and then applied to an event system in a world.
 */
#include <gmock/gmock.h>

#include "engine/platform/input.hpp"
#include "engine/ui/event_system.hpp"
#include "framework/virtual_input/drag_threshold_util.hpp"
#include "framework/virtual_input/ui_hold_button.hpp"
#include "framework/virtual_input/ui_input_button_listener.hpp"
#include "support/world_fixture.hpp"

using namespace Orvessa::Internal::VirtualInput::Components;
using Orvessa::Internal::DataBank::BasicTypes::BoolData;

namespace {

class ButtonsTest : public TestSupport::WorldTest {
 protected:
  static Engine::PointerEventData Pointer(int id) {
    Engine::PointerEventData e;
    e.pointerId = id;
    return e;
  }
};

TEST_F(ButtonsTest, AButtonHoldsItsChannelWhileOneFingerPressesIt) {
  auto& channel = W().Assets().CreateEnabled<BoolData>("Fire");
  int changes = 0;
  channel.AddOnValueChange(
      Orvessa::Internal::DataBank::BasicTypes::BoolData::Callback::From([&](bool) { ++changes; }));
  auto& button = W().CreateObject("Button").AddComponent<UIInputButtonListener>();
  button.m_virtualButton = &channel;
  button.OnPointerDown(Pointer(2));
  // Finger 2 already owns the button, so the press and release of finger 3 leave the channel
  // alone.
  button.OnPointerDown(Pointer(3));
  EXPECT_TRUE(channel.Value());
  button.OnPointerUp(Pointer(3));
  EXPECT_TRUE(channel.Value()) << "another finger's release is ignored";
  button.OnPointerUp(Pointer(2));
  EXPECT_FALSE(channel.Value());
  button.OnPointerDown(Pointer(1));
  button.SetEnabled(false);
  EXPECT_FALSE(channel.Value()) << "disabling releases it";
  EXPECT_FALSE(button.Touching());
  // Two presses and two releases took effect: on, off, on, then off through disabling. The ignored
  // finger adds no change.
  EXPECT_EQ(changes, 4);
}

// The listeners write to one shared log, so the tests can check the order between different events
// and not just their number. Pressed times go to a list of their own because they arrive frame
// after frame.
class HoldButtonTest : public ButtonsTest {
 protected:
  void SetUp() override {
    ButtonsTest::SetUp();
    button = &W().CreateObject("Hold").AddComponent<UIHoldButton>();
    button->onClicked.AddListener(Engine::Delegate<>::From([this] { log.push_back("click"); }));
    button->onPressedStateChange.AddListener(Engine::Delegate<bool>::From(
        [this](bool p) { log.push_back(p ? "pressed" : "released"); }));
    button->onHoveredStateChange.AddListener(
        Engine::Delegate<bool>::From([this](bool h) { log.push_back(h ? "over" : "out"); }));
    button->onPressedTimeChange.AddListener(
        Engine::Delegate<float>::From([this](float t) { pressedTimes.push_back(t); }));
  }
  UIHoldButton* button = nullptr;
  std::vector<std::string> log;
  std::vector<float> pressedTimes;
};

TEST_F(HoldButtonTest, HeldForTwoSecondsAndReleasedOverItClicksOnce) {
  button->OnPointerEnter(Pointer(0));
  button->OnPointerDown(Pointer(0));
  RunFor(2.0);
  // Two seconds are about 120 frames, so at least 100 reports means the time is sent about once
  // per frame.
  ASSERT_GE(pressedTimes.size(), 100u);
  for (size_t i = 1; i < pressedTimes.size(); ++i) EXPECT_GT(pressedTimes[i], pressedTimes[i - 1]);
  EXPECT_NEAR(pressedTimes.back(), 2.0f, 0.02f);
  EXPECT_NEAR(button->PressedTime(), 2.0f, 0.02f);
  button->OnPointerUp(Pointer(0));
  // The release sends a final 0, so a listener showing progress is reset.
  EXPECT_EQ(pressedTimes.back(), 0);
  EXPECT_THAT(log, testing::ElementsAre("over", "pressed", "released", "click"));
}

TEST_F(HoldButtonTest, ReleasesAndClicksFollowTheSwitches) {
  struct Case {
    bool unpressWhenExit, clickWhenOutside;
    std::vector<std::string> expected;
  };
  // The expected logs depend on clickWhenOutside alone; unpressWhenExit changes when the release
  // happens, not what is logged. In all four rows "out" comes before "released".
  const Case cases[] = {
      {false, false, {"over", "pressed", "out", "released"}},
      {false, true, {"over", "pressed", "out", "released", "click"}},
      {true, false, {"over", "pressed", "out", "released"}},
      {true, true, {"over", "pressed", "out", "released", "click"}},
  };
  for (const Case& c : cases) {
    log.clear();
    button->unpressWhenExit = c.unpressWhenExit;
    button->clickWhenOutside = c.clickWhenOutside;
    button->OnPointerEnter(Pointer(0));
    button->OnPointerDown(Pointer(0));
    button->OnPointerExit(Pointer(0));
    // With unpressWhenExit on, leaving the button has already released it, so a pointer-up is sent
    // only if it is still pressed.
    if (button->Pressed()) button->OnPointerUp(Pointer(0));
    EXPECT_EQ(log, c.expected) << c.unpressWhenExit << c.clickWhenOutside;
    EXPECT_FALSE(button->Pressed());
  }
}

TEST(DragThresholdUtil, ScalesWithTheScreenDensityButNeverShrinks) {
  using Util = Orvessa::Internal::Utilities::Components::DragThresholdUtil;
  // The factor is dpi / 160 and never less than 1. 480 dpi triples 10 to 30, 250 dpi gives 15.6,
  // which is cut to 15, and 100 dpi would give 6.25 but stays at 10.
  const struct {
    int threshold;
    float dpi;
    int expected;
  } cases[] = {{10, 480, 30}, {10, 100, 10}, {10, 160, 10}, {10, 250, 15}, {0, 480, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(Util::ScaledThreshold(c.threshold, c.dpi), c.expected) << c.dpi;
}

TEST_F(ButtonsTest, DragThresholdUtilSetsTheCurrentEventSystemOnce) {
  // The density is set before the components exist, so it is in place whenever they read it. At
  // 480 dpi each of the two multiplies by 3.
  W().Get<Engine::Input>().SetScreen({1080, 1920}, 480);
  auto& events = W().CreateObject("Events").AddComponent<Engine::EventSystem>();
  W().CreateObject("Util").AddComponent<::DragThresholdUtil>();
  W().CreateObject("Alone")
      .AddComponent<Orvessa::Internal::Utilities::Components::DragThresholdUtil>();
  Frame();
  EXPECT_EQ(events.pixelDragThreshold, 90) << "each one scales what it finds: 10, 30, 90";
}

}  // namespace
