/*
 * Checks the player from the controller's side: steering through input data, sprint effects,
 * resets, landed hits and hand placement. SetUp builds the fixture's player and adds a
 * PlayerInteraction bound to two loaded input values, so a test writes to button and axis and Step
 * carries them through the reader into move and controller. Other tests call the controller
 * directly and compare what the player's parts show afterwards. The IK test hangs a small arm rig
 * of its own on the animator.
 */
#include <gtest/gtest.h>

#include "engine/platform/haptics.hpp"
#include "framework/data_bank/basic_types/data_types.hpp"
#include "game/player/ik_controller.hpp"
#include "game/player/player_interaction.hpp"
#include "player_fixture.hpp"

namespace PlayerTests {
namespace {

using Orvessa::Internal::DataBank::BasicTypes::BoolData;
using Orvessa::Internal::DataBank::BasicTypes::Vector2Data;

class ControllerTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    Build();
    TestSupport::FakeLoadContext ctx(W(), report, "player.json", player);
    // The input values are loaded before the component, whose JSON refers to them by the keys
    // "input/held" and "input/axis".
    button = static_cast<BoolData*>(
        TestSupport::LoadAsset(W(), "BoolData", "input/held", "held", "{}", ctx));
    axis = static_cast<Vector2Data*>(
        TestSupport::LoadAsset(W(), "Vector2Data", "input/axis", "axis", "{}", ctx));
    W().BeginBatch();
    TestSupport::LoadComponent(*player, "PlayerInteraction",
                               R"({"inputButton": "input/held", "inputAxis": "input/axis"})", ctx);
    W().EndBatch();
    ASSERT_TRUE(report.Ok()) << report.Text();
  }
  BoolData* button = nullptr;
  Vector2Data* axis = nullptr;
};

TEST_F(ControllerTest, TheInputReaderSteersOnlyWhileHeldAndTheLevelIsActive) {
  struct Case {
    bool active, held;
    bool moving;
  };
  // Only held input in an active level moves the player and reaches the 7 that Build sets as
  // normalSpeedTarget; the other three combinations leave the target at 0.
  for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false},
                        Case{false, false, false}}) {
    SCOPED_TRACE(std::to_string(c.active) + std::to_string(c.held));
    level->active = c.active;
    button->SetValue(c.held);
    axis->SetValue(Vec2(1, 0));
    Step(10);
    EXPECT_EQ(move->IsMoving(), c.moving);
    EXPECT_FLOAT_EQ(move->CurrentSpeedTarget(), c.moving ? 7.0f : 0.0f);
    button->SetValue(false);
    level->active = true;
    Step(30);
  }
}

TEST_F(ControllerTest, SpeedLinesShowWhileSprinting) {
  level->active = true;
  button->SetValue(true);
  axis->SetValue(Vec2(0, 1));
  Step(10);
  EXPECT_FALSE(speedParticles->Emission().enabled);
  // At 0.02 s a step, the first 10 steps make 0.2 s and all 120 make 2.4 s, past the 2 s of
  // steering that start a sprint.
  Step(110);
  EXPECT_TRUE(controller->IsSprinting());
  EXPECT_TRUE(speedParticles->Emission().enabled);
  button->SetValue(false);
  Step();
  EXPECT_FALSE(speedParticles->Emission().enabled);
  EXPECT_FALSE(controller->IsSprinting());
}

TEST_F(ControllerTest, ReInitResetsThePlayerForANewLevel) {
  // Effects, fight flag, health and trigger are first moved away from their reset state, because
  // otherwise a ReInit that did nothing could pass.
  speedParticles->Emission().enabled = true;
  combat->isFighting = true;
  health->ReInit(1);
  hitFx->SetActive(true);
  animator->ResetTrigger("Reset");
  controller->ReInit();
  EXPECT_FALSE(hitFx->ActiveSelf());
  EXPECT_FALSE(speedParticles->Emission().enabled);
  EXPECT_FALSE(combat->isFighting);
  EXPECT_EQ(health->Health(), 3);
  EXPECT_TRUE(animator->GetBool("Reset"));
  EXPECT_EQ(move->CurrentSpeed(), 0);
}

TEST_F(ControllerTest, ALandedHitShowsTheEffectHalfAUnitBeyondAlongTheFacing) {
  struct Case {
    Vec3 facing;
    Vec3 shown;
  };
  // The offset uses the direction alone, not its length: a facing of (0, 0, 3) becomes (0, 0, 1),
  // and half of it moves the hit point (1, 0, 5) to (1, 0, 5.5). A zero facing has no direction,
  // so the effect stays on the hit point.
  for (const Case& c : {Case{Vec3(0, 0, 3), Vec3(1, 0, 5.5f)},
                        Case{Vec3(-2, 0, 0), Vec3(0.5f, 0, 5)}, Case{Vec3(0), Vec3(1, 0, 5)}}) {
    level->active = false;  // no scan to clear HasTarget
    // The facing is the direction to the target after an accepted one.
    controller->HasTarget = true;
    move->OnTargetFound(body->Position() + c.facing);
    int before = W().Get<Haptics>().Count(HapticImpact::Medium);
    hitFx->SetActive(false);
    controller->OnHitAtPosition(Vec3(1, 0, 5));
    EXPECT_TRUE(hitFx->ActiveSelf());
    EXPECT_NEAR(glm::length(hitFx->GetTransform().Position() - c.shown), 0, 1e-4f);
    EXPECT_EQ(W().Get<Haptics>().Count(HapticImpact::Medium), before + 1);
  }
}

TEST_F(ControllerTest, ANotFoundReportChangesNothing) {
  Vec3 at = body->Position();
  // The false flag has to win over the point that comes with it: no charge towards z = 9 may
  // begin.
  controller->OnTargetHandled(false, nullptr, Vec3(0, 0, 9));
  Step(20);
  EXPECT_FALSE(move->ChargeSeq().IsActive());
  EXPECT_EQ(body->Position(), at);
  EXPECT_EQ(level->bossStartHit, 0);
}

TEST_F(ControllerTest, IKPinsTheHandsAndElbowsToTheirTargets) {
  auto bone = [&](const char* name, Transform& parent, Vec3 local) -> Transform& {
    Transform& t = W().CreateObject(name, &parent).GetTransform();
    t.SetLocalPosition(local);
    return t;
  };
  // The arm is two segments of 0.3, so it reaches 0.6. The hand target lies (0.3, -0.3, 0.3) from
  // the shoulder, about 0.52 away; beyond 0.6 the position check below could not hold.
  Transform& shoulder = bone("shoulder", player->GetTransform(), Vec3(0.2f, 1.5f, 0));
  Transform& elbow = bone("elbow", shoulder, Vec3(0.3f, 0, 0));
  Transform& hand = bone("hand", elbow, Vec3(0.3f, 0, 0));
  animator->rightUpperArm = &shoulder;
  animator->rightLowerArm = &elbow;
  animator->rightHand = &hand;
  Transform& handTarget = bone("handTarget", player->GetTransform(), Vec3(0.5f, 1.2f, 0.3f));
  handTarget.SetRotation(AngleAxis(40, kUp));
  Transform& elbowTarget = bone("elbowTarget", player->GetTransform(), Vec3(0.4f, 1.0f, -0.3f));
  Transform& leftTarget = bone("leftTarget", player->GetTransform(), Vec3(-0.5f, 1.2f, 0.3f));
  Transform& leftElbow = bone("leftElbow", player->GetTransform(), Vec3(-0.4f, 1.0f, -0.3f));
  auto& ik = player->AddComponent<IKController>();
  ik.RightHandTarget = &handTarget;
  ik.RightElbowTarget = &elbowTarget;
  ik.LeftHandTarget = &leftTarget;
  ik.LeftElbowTarget = &leftElbow;
  Frame();
  Frame();
  EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::RightHand), handTarget.Position());
  EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::LeftHand), leftTarget.Position());
  EXPECT_NEAR(Angle(animator->GetIKRotation(AvatarIKGoal::RightHand), handTarget.Rotation()), 0,
              1e-3f);
  // The solved arm reaches the goal.
  EXPECT_NEAR(glm::length(hand.Position() - handTarget.Position()), 0, 1e-3f);
  EXPECT_NEAR(Angle(hand.Rotation(), handTarget.Rotation()), 0, 0.1f);
}

}  // namespace
}  // namespace PlayerTests
