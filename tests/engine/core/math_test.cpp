/*
 * Fixes the conventions of the math helpers: which way positive angles turn, the order of Euler
 * rotations, and what degenerate input such as a zero vector gives.
 */
#include <gtest/gtest.h>

#include "engine/core/math.hpp"

using namespace Engine;

namespace {

void ExpectVec(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, NormalizeTinyVectorGivesZeroNeverNaN) {
  EXPECT_EQ(Normalize(Vec3(1e-6f, 0, 0)), Vec3(0));
  EXPECT_EQ(Normalize(Vec2(0)), Vec2(0));
  ExpectVec(Normalize(Vec3(3, 0, 4)), {0.6f, 0, 0.8f});
}

TEST(MathTest, PositiveYawTurnsForwardTowardsRight) {
  ExpectVec(Euler(0, 90, 0) * kForward, kRight);
  ExpectVec(AngleAxis(90, kUp) * kForward, kRight);
  ExpectVec(Euler(90, 0, 0) * kForward, {0, -1, 0});  // positive pitch looks down
  // Yaw is reported as 270 here, not -90.
  EXPECT_NEAR(Yaw(LookRotation({-1, 0, 0})), 270, 1e-3);
}

TEST(MathTest, EulerAnglesRoundTripInZxyOrder) {
  struct Case {
    Vec3 degrees;
  };
  // Angles are compared number by number without wrapping, so 350 must come back as 350, not -10.
  for (Case c : {Case{{10, 20, 30}}, Case{{350, 120, 5}}, Case{{0, 359, 0}}, Case{{45, 0, 270}}}) {
    Vec3 back = EulerAngles(Euler(c.degrees));
    ExpectVec(back, c.degrees, 1e-2f);
  }
  // z is applied first, then x, then y.
  Quat q = Euler(90, 90, 0);
  Quat manual = AngleAxis(90, kUp) * AngleAxis(90, kRight);
  // Compares rotations by the angle between them, because at 90 degrees of pitch the Euler angles
  // are not unique.
  EXPECT_NEAR(Angle(q, manual), 0, 1e-3);
}

TEST(MathTest, LookRotationOfZeroIsIdentityAndOtherwiseFacesForward) {
  EXPECT_EQ(LookRotation(Vec3(0)), kIdentity);
  ExpectVec(LookRotation({1, 0, 1}) * kForward, Normalize(Vec3(1, 0, 1)));
  ExpectVec(LookRotation({0, 1, 0}) * kForward, {0, 1, 0});  // parallel to up: still faces it
}

TEST(MathTest, TowardsAndAngles) {
  EXPECT_EQ(MoveTowards(5.0f, 0.0f, 0.5f), 4.5f);
  // The step of 0.7 exceeds the distance of 0.3, so the result stops at the target.
  EXPECT_EQ(MoveTowards(0.0f, 0.3f, 0.7f), 0.3f);
  ExpectVec(MoveTowards(Vec3(0), Vec3(10, 0, 0), 3), {3, 0, 0});
  Quat q = RotateTowards(kIdentity, Euler(0, 90, 0), 30);
  EXPECT_NEAR(Yaw(q), 30, 1e-3);
  EXPECT_NEAR(Angle(Vec3(1, 0, 0), Vec3(0, 0, 1)), 90, 1e-4);
  EXPECT_NEAR(SignedAngle(kForward, kRight, kUp), 90, 1e-4);
  EXPECT_NEAR(SignedAngle(kForward, -kRight, kUp), -90, 1e-4);
  // Takes the short way across zero: 2, not -358.
  EXPECT_NEAR(DeltaAngle(359, 1), 2, 1e-4);
  EXPECT_NEAR(DeltaAngle(10, 350), -20, 1e-4);
  // The factor is clamped to 1; unclamped, 2 would give 0.2.
  EXPECT_NEAR(Lerp(1.0f, 0.6f, 2.0f), 0.6f, 1e-6);
  ExpectVec(Project({3, 4, 0}, {0, 2, 0}), {0, 4, 0});
  EXPECT_EQ(Project({3, 4, 0}, Vec3(0)), Vec3(0));
}

}  // namespace
