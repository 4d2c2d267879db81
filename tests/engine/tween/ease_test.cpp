/*
 * Checks the easing curves as plain functions of time. One test sweeps all curves for properties
 * they share, another compares chosen points with values worked out by hand, and the rest cover
 * unusual input and the default.
 */
#include "engine/tween/ease.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Engine;

namespace {

TEST(EaseTest, EveryEaseRunsFromZeroToOneWithoutGoingBack) {
  // Relies on the enum values running from 0 to kEaseCount - 1. A curve that overshoots 1 or
  // swings back would fail here.
  for (int e = 0; e < kEaseCount; ++e) {
    Ease ease = static_cast<Ease>(e);
    SCOPED_TRACE(e);
    EXPECT_FLOAT_EQ(EaseValue(ease, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(EaseValue(ease, 1.0f), 1.0f);
    float previous = 0.0f;
    for (int i = 1; i <= 100; ++i) {
      float v = EaseValue(ease, static_cast<float>(i) / 100.0f);
      EXPECT_GE(v, previous - 1e-6f);
      EXPECT_LE(v, 1.0f + 1e-6f);
      previous = v;
    }
  }
}

TEST(EaseTest, KnownValues) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // For example, InOutQuad at 0.75 is 1 - 2 * 0.25 * 0.25 = 0.875, and InOutQuint at 0.25 is 16 /
  // 1024 = 0.015625.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuint, 0.5f, 1.0f / 32},
      {Ease::OutQuint, 0.5f, 1.0f - 1.0f / 32},
      {Ease::InOutQuint, 0.25f, 16 * std::pow(0.25f, 5.0f)},
      {Ease::InOutQuint, 0.5f, 0.5f},
      {Ease::InSine, 1.0f / 3, 1.0f - std::cos(3.14159265f / 6)},
      {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(EaseTest, TimeOutsideTheRangeIsClampedAndNaNGivesTheStart) {
  EXPECT_EQ(EaseValue(Ease::InQuad, -2.0f), 0.0f);
  EXPECT_EQ(EaseValue(Ease::OutQuint, 7.0f), 1.0f);
  // Comparisons with NaN are false, so a plain clamp could let it through into positions or
  // colours.
  EXPECT_EQ(EaseValue(Ease::OutQuad, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(EaseTest, DefaultIsOutQuad) {
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
