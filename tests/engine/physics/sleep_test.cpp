/*
 * Steps the simulation by hand and checks when a body may rest and what ends its rest. Positions
 * are compared before and after the steps, so a body that reports sleep but still drifts would
 * fail.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics_fixture.hpp"

namespace PhysicsTests {
namespace {

class SleepTest : public PhysicsTest {};

TEST_F(SleepTest, ABodyPutToSleepStaysStillUntilPushedOrStruck) {
  Ground();
  Rigidbody& box = BodyBox("box", {0, 0.5f, 0});
  Rigidbody& other = BodyBox("other", {3, 0.5f, 0});
  Steps(5);
  box.SetVelocity({0.2f, 0, 0});
  box.Sleep();
  EXPECT_TRUE(box.IsSleeping());
  EXPECT_EQ(box.Velocity(), Vec3(0));
  Vec3 at = box.Position();
  Steps(20);
  EXPECT_TRUE(box.IsSleeping());
  EXPECT_EQ(box.Position(), at);
  box.AddForce({2, 0, 0}, ForceMode::Impulse);
  EXPECT_FALSE(box.IsSleeping());
  Steps(5);
  EXPECT_GT(box.Position().x, at.x);
  // A moving body striking a sleeper wakes it.
  box.Sleep();
  // The other box starts two units to the right and moves left, so a hit can only push towards
  // negative x.
  other.SetPosition({box.Position().x + 2, 0.5f, 0});
  other.SetVelocity({-5, 0, 0});
  Steps(30);
  EXPECT_LT(box.Position().x, at.x + 0.5f) << "pushed back by the other box";
}

TEST_F(SleepTest, KinematicAndUnsimulatedBodiesIgnoreIt) {
  Rigidbody& kinematic = BodyBox("kinematic", {0, 2, 0}, 0, true);
  Steps(1);
  kinematic.Sleep();
  EXPECT_FALSE(kinematic.IsSleeping());
  Rigidbody& off = BodyBox("off", {0, 5, 0});
  // Switched off before Sleep is called, so the call must leave no mark that would keep the body
  // hanging at y = 5 later.
  off.GetGameObject().SetActive(false);
  off.Sleep();
  EXPECT_FALSE(off.IsSleeping());
  off.GetGameObject().SetActive(true);
  Steps(5);
  EXPECT_LT(off.Position().y, 5) << "falls once active again";
}

}  // namespace
}  // namespace PhysicsTests
