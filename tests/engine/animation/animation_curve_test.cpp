/*
 * Checks curve evaluation as a pure function of keys, mode and time, with no world or animator
 * involved. Float keys go through linear, constant and smooth modes, rotation keys through linear
 * and smooth, and bool keys simply step. Times outside the key range return the nearest end key,
 * and an empty float curve returns 0.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation_curve.hpp"

using namespace Engine;

namespace {

TEST(AnimationCurve, InterpolatesHoldsEndsAndSteps) {
  // Two keys share time 2 to form a jump: 1.5 still reads 10 on the way to the first of them,
  // while exactly 2 reads 4 from the later one.
  std::vector<FloatKey> keys{{0, 0}, {1, 10}, {2, 10}, {2, 4}};
  struct Case {
    CurveInterpolation mode;
    float time;
    float expected;
  };
  // The smooth 4.375 fits a cubic with slope 0 at the first key and (10 - 0) / (2 - 0) = 5 at time
  // 1: the midpoint 5 less 5 / 8.
  for (Case c :
       {Case{CurveInterpolation::Linear, -1, 0}, Case{CurveInterpolation::Linear, 0.25f, 2.5f},
        Case{CurveInterpolation::Linear, 1.5f, 10}, Case{CurveInterpolation::Linear, 2, 4},
        Case{CurveInterpolation::Linear, 9, 4}, Case{CurveInterpolation::Constant, 0.99f, 0},
        Case{CurveInterpolation::Constant, 1, 10},
        Case{CurveInterpolation::Smooth, 0.5f, 4.375f},  // the slope at 1 leans on the key at 2
        Case{CurveInterpolation::Smooth, 0, 0}, Case{CurveInterpolation::Smooth, 1, 10}}) {
    EXPECT_NEAR(EvaluateCurve(keys, c.mode, c.time), c.expected, 1e-4f)
        << "mode " << static_cast<int>(c.mode) << " at " << c.time;
  }
  EXPECT_EQ(EvaluateCurve(std::vector<FloatKey>{}, CurveInterpolation::Linear, 1), 0);
}

TEST(AnimationCurve, SmoothEasesInAndOutBetweenTwoKeys) {
  std::vector<FloatKey> keys{{0, 0}, {1, 1}};
  float early = EvaluateCurve(keys, CurveInterpolation::Smooth, 0.1f);
  float late = EvaluateCurve(keys, CurveInterpolation::Smooth, 0.9f);
  EXPECT_LT(early, 0.1f);
  EXPECT_GT(late, 0.9f);
  EXPECT_NEAR(early + late, 1, 1e-5f);
}

TEST(AnimationCurve, RotationsTakeTheShortArcWhateverTheKeySign) {
  Quat a = AngleAxis(10, kUp);
  Quat b = -AngleAxis(50, kUp);  // the same rotation as +50 degrees, stored on the far hemisphere
  for (CurveInterpolation mode : {CurveInterpolation::Linear, CurveInterpolation::Smooth}) {
    // Blending the stored components without flipping a sign would go the long way round and give
    // a yaw of -150 instead of 30.
    Quat mid = EvaluateCurve(std::vector<QuatKey>{{0, a}, {1, b}}, mode, 0.5f);
    EXPECT_NEAR(Yaw(mid), 30, 0.5f) << static_cast<int>(mode);
  }
}

TEST(AnimationCurve, BoolKeysHoldUntilTheNextKey) {
  std::vector<BoolKey> keys{{0, false}, {0.5f, true}, {1, false}};
  EXPECT_FALSE(EvaluateCurve(keys, 0.49f));
  EXPECT_TRUE(EvaluateCurve(keys, 0.5f));
  EXPECT_TRUE(EvaluateCurve(keys, 0.99f));
  // Past the last key its value holds, so the curve does not wrap round to the true span.
  EXPECT_FALSE(EvaluateCurve(keys, 3));
}

}  // namespace
