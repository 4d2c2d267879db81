/*
 * Checks tweens that drive UI alpha and colour over simulated time. Each test starts a linear
 * tween, advances the world with RunFor and compares the field with the value expected at that
 * moment.
 */
#include <gtest/gtest.h>

#include "engine/tween/tweens.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_fixture.hpp"
#include "engine/ui/ui_tweens.hpp"

using namespace Engine;

namespace {

class UiTweensTest : public UiTestSupport::UiTest {};

TEST_F(UiTweensTest, AlphaFadesFromItsValueWhenTheTweenBegins) {
  GameObject& hint = Element("hint", nullptr, {0, 0}, {100, 100});
  CanvasGroup& group = hint.AddComponent<CanvasGroup>();
  group.alpha = 0;
  SequenceHandle seq = MakeSequence(hint);
  seq.Insert(2, TweenAlpha(group, 1, 1).SetEase(Ease::Linear));
  RunFor(1.0);
  group.alpha = 0.5f;  // changed before the tween begins: it starts from here
  RunFor(1.5);
  // At 2.5 s the tween is halfway from 0.5 to 1, which is 0.75. Had it captured the start value of
  // 0 when it was created, this would read 0.5.
  EXPECT_NEAR(group.alpha, 0.75f, 0.03f);
  RunFor(1.0);
  EXPECT_FLOAT_EQ(group.alpha, 1);

  TweenHandle fade = TweenAlpha(group, 0, 1);
  // Destroying the target must end its tween; the frame that follows lets the destruction take
  // effect.
  W().Destroy(hint);
  Frame();
  EXPECT_FALSE(fade.IsActive());
}

TEST_F(UiTweensTest, ColorBlendsAllChannels) {
  Image& image = *Touchable("star", nullptr, {0, 0}, {10, 10}).GetComponent<Image>();
  image.color = Color(0, 0, 0, 0);
  TweenColor(image, Color(1, 0.5f, 0, 1), 0.4f).SetEase(Ease::Linear);
  RunFor(0.2);
  EXPECT_NEAR(image.color.r, 0.5f, 0.05f);
  EXPECT_NEAR(image.color.g, 0.25f, 0.03f);
  EXPECT_NEAR(image.color.a, 0.5f, 0.05f);
  RunFor(0.3);
  // The run of 0.5 s passes the 0.4 s duration, and the exact comparison requires the tween to
  // finish on its target without overshoot.
  EXPECT_EQ(image.color, Color(1, 0.5f, 0, 1));
}

}  // namespace
