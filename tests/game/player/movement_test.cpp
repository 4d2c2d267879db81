#include <gtest/gtest.h>

#include <cmath>

#include "player_fixture.hpp"

namespace PlayerTests {
namespace {

class MovementTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    Build();
    // Nothing is searched: the movement alone.
    level->active = false;
  }
};

TEST_F(MovementTest, SpeedEasesInStepsNotRates) {
  struct Case {
    const char* name;
    float walking;
    bool brake;  // reach the walking speed, then let go; else start from rest
    float from, to;
    int steps;
  };
  for (const Case& c :
       {Case{"accelerate 0 to 7", 7, false, 0, 7, 10}, Case{"brake 5 to 0", 5, true, 5, 0, 10}}) {
    SCOPED_TRACE(c.name);
    controller->StopMoving();
    Step(30);
    TestSupport::FakeLoadContext ctx(W(), report, "player.json", player);
    ASSERT_TRUE(TestSupport::ReadFields(
        *move, R"({"normalSpeedTarget": )" + std::to_string(c.walking) + "}", ctx));
    if (c.brake) {
      Hold(Vec2(0, 1), 20);
      controller->StopMoving();
    } else {
      move->OnAxisMove(Vec2(0, 1));
    }
    ASSERT_FLOAT_EQ(move->CurrentSpeed(), c.from);
    int steps = 0;
    while (std::abs(move->CurrentSpeed() - c.to) > 1e-4f && steps < 100) {
      Step();
      ++steps;
    }
    EXPECT_EQ(steps, c.steps);
  }
}

TEST_F(MovementTest, TheBodyRunsAlongTheFacingAndTheSpeedUpDoublesTheStepDistance) {
  Hold(Vec2(0, 1), 20);
  ASSERT_FLOAT_EQ(move->CurrentSpeed(), 7);
  float before = body->Position().z;
  Step();
  float normal = body->Position().z - before;
  EXPECT_NEAR(normal, 7 * 0.02f, 1e-4f);
  speedup->OnTimeLeftChanged(5);
  before = body->Position().z;
  move->OnAxisMove(Vec2(0, 1));
  Step();
  EXPECT_NEAR(body->Position().z - before, 2 * normal, 1e-4f);
  EXPECT_FLOAT_EQ(move->CurrentSpeed(), 7);
  EXPECT_TRUE(move->IsSpeedPowerUpActive());
}

TEST_F(MovementTest, SprintsAfterTwoSecondsOfSteeringWithoutATarget) {
  float from = Now();
  while (Now() - from <= 2.0f + 1e-4f) {
    EXPECT_FALSE(move->IsSprinting()) << Now() - from;
    Hold(Vec2(0, 1), 1);
  }
  // Strictly more than 2 s: the step after the mark.
  Hold(Vec2(0, 1), 1);
  EXPECT_TRUE(move->IsSprinting());
  EXPECT_TRUE(controller->IsSprinting());
  EXPECT_FLOAT_EQ(move->CurrentSpeedTarget(), 14);
  // A release ends the sprint; the clock restarts with the next touch.
  controller->StopMoving();
  EXPECT_FALSE(move->IsSprinting());
  Hold(Vec2(0, 1), 5);
  EXPECT_FALSE(move->IsSprinting());
  EXPECT_FLOAT_EQ(move->CurrentSpeedTarget(), 7);
}

TEST_F(MovementTest, ChargeDurations) {
  struct Case {
    bool sprinting;
    float seconds;
  };
  for (const Case& c : {Case{false, 0.8f}, Case{true, 0.16f}}) {
    SCOPED_TRACE(c.sprinting ? "sprinting" : "walking");
    move->ReInit();  // switches gravity on: this player runs in the air
    body->SetUseGravity(false);
    body->SetVelocity(Vec3(0));
    controller->StopMoving();
    body->SetPosition(Vec3(0));
    Step(20);
    if (c.sprinting) {
      Hold(Vec2(0, 1), 110);
      ASSERT_TRUE(move->IsSprinting());
    }
    Vec3 start = body->Position();
    Vec3 target = start + Vec3(3, 0, 4) * 1.0f;  // 5 away: the charge covers 4
    Vec3 end = start + Vec3(3, 0, 4) * 0.8f;
    move->OnTargetFound(target + Vec3(0, 2, 0));  // the target's height does not count
    EXPECT_EQ(move->CurrentSpeed(), 0);
    EXPECT_FALSE(move->IsSprinting());  // the sprint clock restarts
    double began = W().Time().timeAsDouble();
    double arrived = -1;
    for (int i = 0; i < 100 && arrived < 0; ++i) {
      if (c.sprinting) move->OnAxisMove(Vec2(0, 1));
      Step();
      if (glm::length(body->Position() - end) < 1e-3f) arrived = W().Time().timeAsDouble() - began;
    }
    // The body starts with the frame after acceptance and arrives with the step at the end.
    EXPECT_NEAR(arrived, c.seconds, 0.021) << "arrived after " << arrived;
  }
}

TEST_F(MovementTest, ChargeAtTheOwnPositionTakesNoTime) {
  Vec3 at = body->Position();
  move->OnTargetFound(at);
  EXPECT_EQ(move->FacingDirection(), move->MovingDirection());
  Step(2);
  EXPECT_NEAR(glm::length(body->Position() - at), 0, 1e-4f);
  EXPECT_FALSE(move->ChargeSeq().IsActive());
}

TEST_F(MovementTest, CameraAimDriftsWithTheSteeringWindow) {
  struct Case {
    Vec2 axis;
    float towards;
  };
  for (const Case& c :
       {Case{Vec2(1, 0), 2}, Case{Vec2(-1, 0), -2}, Case{Vec2(0, 1), 0}, Case{Vec2(0.3f, 1), 0}}) {
    SCOPED_TRACE(c.axis.x);
    camera->SetLookAtOffset(Vec3(0, 1, 3));
    Hold(c.axis, 1);
    float x = camera->LookAtOffset().x;
    for (int i = 0; i < 60; ++i) {
      Hold(c.axis, 1);
      float next = camera->LookAtOffset().x;
      EXPECT_LE(std::abs(next - x), 0.07f + 1e-5f);
      x = next;
    }
    EXPECT_NEAR(camera->LookAtOffset().x, c.towards, 1e-4f);
    EXPECT_EQ(camera->LookAtOffset().y, 1);
    EXPECT_EQ(camera->LookAtOffset().z, 3);
    Hold(Vec2(0, 1), 40);  // back to a straight window
  }
}

TEST_F(MovementTest, AWindowAverageOfExactlyHalfHeadsBackToZero) {
  Hold(Vec2(0, 1), 40);
  camera->SetLookAtOffset(Vec3(0, 1, 3));
  Hold(Vec2(1, 0), 20);  // the window leans right from the 11th sample of 1 on
  EXPECT_NEAR(camera->LookAtOffset().x, 0.7f, 1e-4f);
  Hold(Vec2(0, 1), 9);  // 11 to 19 of 20 still lean right
  EXPECT_NEAR(camera->LookAtOffset().x, 1.33f, 1e-4f);
  Hold(Vec2(0, 1), 1);  // 10 of 20: exactly 0.5
  EXPECT_NEAR(camera->LookAtOffset().x, 1.26f, 1e-4f);
  // Released, the last sample keeps being taken.
  controller->StopMoving();
  Step(40);
  EXPECT_NEAR(camera->LookAtOffset().x, 0, 1e-4f);
}

TEST_F(MovementTest, TurnSlowdownUsesTheShortestAngleBetweenTheYaws) {
  struct Case {
    const char* name;
    float fromYaw, toYaw;
    int steps;
    float speed;
  };
  // Walking at 7: a turn above 4 degrees scales the speed down to 0.6 from 24 degrees on,
  // never below half the target (3.5).
  for (const Case& c :
       {Case{"3 degrees", 10, 13, 1, 7}, Case{"10 degrees", 10, 20, 1, 7 * 0.88f},
        Case{"30 degrees", 10, 40, 1, 7 * 0.6f}, Case{"60 degrees, two steps", 10, 70, 2, 3.5f},
        // Across yaw 0 the turn is 2 degrees, not 358.
        Case{"359 to 1", 359, 1, 1, 7}, Case{"1 to 359", 1, 359, 1, 7},
        Case{"350 to 20", 350, 20, 1, 7 * 0.6f}}) {
    SCOPED_TRACE(c.name);
    auto along = [](float yaw) {
      Vec3 d = AngleAxis(yaw, kUp) * kForward;
      return Vec2(d.x, d.z);
    };
    controller->StopMoving();  // a fresh stretch of walking, far from the sprint
    Step(30);
    pivot->SetRotation(AngleAxis(c.fromYaw, kUp));
    Hold(along(c.fromYaw), 20);
    ASSERT_NEAR(move->CurrentSpeed(), 7, 1e-4f);
    ASSERT_NEAR(std::abs(DeltaAngle(Yaw(pivot->Rotation()), c.fromYaw)), 0, 1e-2f);
    Hold(along(c.toYaw), c.steps);
    EXPECT_NEAR(move->CurrentSpeed(), c.speed, 1e-3f);
  }
}

TEST_F(MovementTest, ACentredHeldStickKeepsTheFacing) {
  pivot->SetRotation(AngleAxis(90, kUp));
  Hold(Vec2(0, 0), 3);
  EXPECT_TRUE(move->IsMoving());
  EXPECT_NEAR(glm::length(move->MovingDirection() - kRight), 0, 1e-4f);
}

TEST_F(MovementTest, AFallIsCaughtOnceAndReportedAsTheDeath) {
  body->SetUseGravity(true);
  body->SetPosition(Vec3(2, -14.5f, 3));
  for (int i = 0; i < 60 && level->playerDied == 0; ++i) Step();
  ASSERT_EQ(level->playerDied, 1);
  EXPECT_FLOAT_EQ(body->Position().y, -13);
  EXPECT_FLOAT_EQ(body->Position().x, 2);
  EXPECT_FALSE(body->UseGravity());
  EXPECT_EQ(movingPivot->LocalRotation(), kIdentity);
  Step(100);
  EXPECT_EQ(level->playerDied, 1);
  EXPECT_NEAR(body->Position().y, -13, 1e-4f);
  move->ReInit();
  EXPECT_TRUE(body->UseGravity());
}

TEST_F(MovementTest, ReInitResetsTheMotionAndTheCameraAim) {
  Hold(Vec2(1, 0), 30);
  move->OnTargetFound(body->Position() + Vec3(0, 0, 6));
  ASSERT_TRUE(move->ChargeSeq().IsActive());
  move->ReInit();
  EXPECT_FALSE(move->ChargeSeq().IsActive());
  EXPECT_EQ(move->CurrentSpeed(), 0);
  EXPECT_EQ(camera->LookAtOffset(), Vec3(0, 1, 3));
  EXPECT_NEAR(glm::length(move->MovingDirection() - pivot->Forward()), 0, 1e-5f);
  EXPECT_TRUE(move->IsMoving());  // left as it was
}

}  // namespace
}  // namespace PlayerTests
