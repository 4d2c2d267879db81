/*
 * Tests a button through real pointer input: presses and releases go through the event system, and
 * the tests check the click counts and the image's tint. A click needs the button to be
 * interactable both by its own flag and through the canvas groups above it, and the tint must
 * follow the same state. The fixture places one 300 by 120 button at the canvas centre.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_fixture.hpp"

using namespace Engine;

namespace {

class ButtonTest : public UiTestSupport::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The fixture makes its event system on first request, so it is asked for here, before any
    // pointer is sent.
    Events();
    GameObject& go = Touchable("play", nullptr, {0, 0}, {300, 120});
    button = &go.AddComponent<Button>();
    button->onClick.AddListener(Delegate<>::From([this] { ++clicks; }));
    connection = button->clicked.Connect([this] { ++signals; });
  }
  // Each half runs a frame of its own, so press and release are handled in separate frames.
  void Tap(Vec2 at) {
    Down(at);
    Up(at);
  }
  Button* button = nullptr;
  int clicks = 0;
  int signals = 0;
  ScopedConnection connection;
};

TEST_F(ButtonTest, TapClicksAndRaisesBothEvents) {
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(signals, 1);
  Down(Screen({0, 0}));
  Up(Screen({0, 500}));  // released off the button
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NotInteractableItselfOrThroughAGroupIsInert) {
  button->SetInteractable(false);
  Tap(Screen({0, 0}));
  // The direct call must obey the flag as well, not just pointer input.
  button->Click();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->GetComponent<Image>()->Tint(), button->disabledColor);

  button->SetInteractable(true);
  GameObject& panel = Element("panel", nullptr, {0, 0}, {1000, 1000});
  // The panel is centred on the canvas like the button, so the same screen point still hits the
  // button afterwards.
  button->GetTransform().SetParent(&panel.GetTransform(), false);
  panel.AddComponent<CanvasGroup>().interactable = false;
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 0);
  panel.GetComponent<CanvasGroup>()->interactable = true;
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TintFollowsGroupsAddedMovedAndRemovedAbove) {
  const Image& image = *button->GetComponent<Image>();
  GameObject& locked = Element("locked", nullptr, {0, 0}, {1000, 1000});
  GameObject& open = Element("open", nullptr, {0, 0}, {1000, 1000});
  Frame();
  EXPECT_EQ(image.Tint(), button->normalColor);
  locked.AddComponent<CanvasGroup>().interactable = false;
  button->GetTransform().SetParent(&locked.GetTransform(), false);
  Frame();
  EXPECT_EQ(image.Tint(), button->disabledColor) << "moved under a closed group";
  button->GetTransform().SetParent(&open.GetTransform(), false);
  Frame();
  EXPECT_EQ(image.Tint(), button->normalColor) << "moved out";
  CanvasGroup& own = button->GetGameObject().AddComponent<CanvasGroup>();
  own.interactable = false;
  Frame();
  EXPECT_EQ(image.Tint(), button->disabledColor) << "a group added on the button";
  W().Destroy(own);
  // The group goes at the end of the first frame; the second lets the tint catch up.
  Frame();
  Frame();
  EXPECT_EQ(image.Tint(), button->normalColor) << "that group removed";
  open.AddComponent<CanvasGroup>().SetEnabled(false);
  // The closed flag is set while the component is disabled, so it must not count until the group
  // is enabled.
  open.GetComponent<CanvasGroup>()->interactable = false;
  Frame();
  EXPECT_EQ(image.Tint(), button->normalColor) << "a disabled group";
  open.GetComponent<CanvasGroup>()->SetEnabled(true);
  Frame();
  EXPECT_EQ(image.Tint(), button->disabledColor) << "the same group enabled";
}

TEST_F(ButtonTest, TintFollowsPressAndHover) {
  const Image& image = *button->GetComponent<Image>();
  EXPECT_EQ(image.Tint(), button->normalColor);
  Down(Screen({0, 0}));
  EXPECT_EQ(image.Tint(), button->pressedColor);
  Up(Screen({0, 0}));
  EXPECT_EQ(image.Tint(), button->normalColor) << "a lifted finger leaves no hover";
  // Unlike the touch with id 0 above, pointer id -1 hovers without being pressed.
  Move(Screen({0, 0}), -1);
  EXPECT_EQ(image.Tint(), button->highlightedColor);
  EXPECT_EQ(image.FinalColor(0.5f).a, button->highlightedColor.a * 0.5f);
}

}  // namespace
