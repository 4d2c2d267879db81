/*
 * Simulates bodies linked by a cone-twist joint and checks that their anchors stay together, the
 * twist stops at its limits, contacts between linked bodies follow enableCollision, and the joint
 * comes and goes with its bodies. Pendulum fills the fixture's top, arm and joint pointers, so a
 * test calls it before using them or AnchorGap. Time moves only through Step and Steps, and the
 * results are then read from the bodies or from the contact journal.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine/physics/physics_fixture.hpp"

namespace PhysicsTests {
namespace {

class JointTest : public PhysicsTest {
 protected:
  /// A kinematic block with a long box hanging from its underside.
  void Pendulum() {
    // The block spans y 4.5 to 5.5 and the two-unit arm spans 2.5 to 4.5, so the faces touch at
    // 4.5, where the arm's local anchor (0, 1, 0) also lands.
    top = &BodyBox("top", {0, 5, 0}, 0, true);
    GameObject& go = Object("arm", {0, 3.5f, 0});
    arm = &go.AddComponent<Rigidbody>();
    go.AddComponent<BoxCollider>().SetSize({0.5f, 2, 0.5f});
    joint = &go.AddComponent<ConeTwistJoint>();
    joint->anchor = {0, 1, 0};
    joint->axis = {0, 1, 0};
    joint->swingAxis = {1, 0, 0};
    joint->SetConnectedBody(top);
  }
  // Distance from the arm's anchor in world space to where it was built. The fixed point (0, 4.5,
  // 0) holds only while the kinematic block stays at its starting place.
  float AnchorGap() const {
    return glm::length(arm->GetTransform().TransformPoint({0, 1, 0}) - Vec3(0, 4.5f, 0));
  }
  Rigidbody* top = nullptr;
  Rigidbody* arm = nullptr;
  ConeTwistJoint* joint = nullptr;
};

TEST_F(JointTest, JointKeepsTheBodiesTogetherAndLinkedBodiesDoNotCollide) {
  Pendulum();
  Log(arm->GetGameObject(), "arm");
  arm->AddForce({3, 0, 2}, ForceMode::Impulse);
  Steps(100);
  EXPECT_TRUE(joint->IsBuilt());
  EXPECT_LT(AnchorGap(), 0.05f);
  EXPECT_THAT(journal, testing::IsEmpty())
      << "the arm touches the block it hangs from without contacts";
  // The arm's own downward axis in world space, so -down.y is the cosine of its tilt from
  // vertical. The clamp keeps a rounding error just above 1 from turning acos into NaN.
  Vec3 down = arm->GetTransform().TransformDirection({0, -1, 0});
  EXPECT_LT(glm::degrees(std::acos(std::clamp(-down.y, -1.0f, 1.0f))), 45)
      << "within the swing limit";
}

// One combination of joint and flag, with the outcome expected for two overlapping boxes.
struct LinkCase {
  bool joined;
  bool enableCollision;
  bool collides;
};

class LinkedCollisionTest : public JointTest, public testing::WithParamInterface<LinkCase> {};

TEST_P(LinkedCollisionTest, OverlappingBodiesCollideUnlessJoined) {
  LinkCase c = GetParam();
  Physics().SetGravity({0, 0, 0});
  Rigidbody& a = BodyBox("a", {0, 0, 0});
  // Unit boxes 0.6 apart overlap by 0.4 from the start, so contact needs no motion; gravity is off
  // to keep other movement out.
  Rigidbody& b = BodyBox("b", {0.6f, 0, 0});
  Log(a.GetGameObject(), "a");
  if (c.joined) {
    auto& j = b.GetGameObject().AddComponent<ConeTwistJoint>();
    j.enableCollision = c.enableCollision;
    j.SetConnectedBody(&a);
  }
  Steps(20);
  EXPECT_EQ(Count("a.CollisionEnter:b"), c.collides ? 1 : 0);
  // Only the unjoined pair is free to separate fully. Touching centres would be 1 apart, and 0.9
  // leaves room for a little remaining overlap.
  if (!c.joined) {
    EXPECT_GT(glm::distance(a.Position(), b.Position()), 0.9f) << "pushed apart";
  }
}

INSTANTIATE_TEST_SUITE_P(Links, LinkedCollisionTest,
                         testing::Values(LinkCase{false, false, true}, LinkCase{true, false, false},
                                         LinkCase{true, true, true}));

TEST_F(JointTest, TwistStaysWithinItsLowAndHighLimits) {
  Physics().SetGravity({0, 0, 0});
  Pendulum();
  joint->lowTwistLimit = -10;
  joint->highTwistLimit = 40;
  joint->swing1Limit = 5;
  joint->swing2Limit = 5;
  joint->SetConnectedBody(top);  // remade with the new limits
  auto twist = [&] {
    Quat q = arm->Rotation();
    // For a turn about y alone, y is sin(a/2) and w is cos(a/2), so doubling the arctangent gives
    // the angle. The swing limits of 5 degrees keep the rotation close to that case.
    return glm::degrees(2 * std::atan2(q.y, q.w));
  };
  arm->SetAngularDrag(0);
  for (float spin : {4.0f, -4.0f}) {
    for (int i = 0; i < 100; ++i) {
      // Setting the spin again before each step makes the limit resist a constant drive.
      // Unchecked, 4 rad/s over 100 steps of 0.02 s would turn the arm 8 rad, far past either
      // limit.
      arm->SetAngularVelocity({0, spin, 0});
      Step();
    }
    float expected = spin > 0 ? 40 : -10;
    EXPECT_NEAR(twist(), expected, 4) << "spinning " << spin;
  }
}

TEST_F(JointTest, JointWaitsForItsBodiesAndGoesBeforeEitherLeaves) {
  Pendulum();
  top->GetGameObject().SetActive(false);
  Steps(2);
  EXPECT_FALSE(joint->IsBuilt());
  EXPECT_LT(arm->Position().y, 3.5f) << "falls while its partner is away";
  // Puts the anchors back together and clears the speed gained in falling, so the rebuilt joint
  // starts without a gap to close.
  arm->SetPosition({0, 3.5f, 0});
  arm->SetVelocity({0, 0, 0});
  top->GetGameObject().SetActive(true);
  Steps(30);
  EXPECT_TRUE(joint->IsBuilt());
  EXPECT_LT(AnchorGap(), 0.05f);

  // The check that follows comes before any step, so the joint must be gone as soon as the destroy
  // is requested.
  Destroy(top->GetGameObject());
  EXPECT_FALSE(joint->IsBuilt()) << "removed with the request, before the body goes";
  Steps(40);
  EXPECT_LT(arm->Position().y, 2.5f);
  Destroy(arm->GetGameObject());
  Steps(2);
  EXPECT_EQ(Physics().BodyCount(), 0);
}

TEST_F(JointTest, NestedChainFallsTogether) {
  // A ragdoll limb: each bone a child of the one before, joined to it.
  Ground();
  Transform* parent = nullptr;
  Rigidbody* previous = nullptr;
  std::vector<Rigidbody*> bones;
  for (int i = 0; i < 4; ++i) {
    // Bones are 0.9 long and 1 apart. The anchor at local x -0.5 lies in the middle of the gap,
    // which is x +0.5 on the previous bone.
    GameObject& bone = Object("bone" + std::to_string(i), {i * 1.0f, 3, 0}, 0, parent);
    auto& rb = bone.AddComponent<Rigidbody>();
    bone.AddComponent<BoxCollider>().SetSize({0.9f, 0.3f, 0.3f});
    if (previous) {
      auto& j = bone.AddComponent<ConeTwistJoint>();
      j.anchor = {-0.5f, 0, 0};
      j.SetConnectedBody(previous);
    }
    bones.push_back(&rb);
    previous = &rb;
    parent = &bone.GetTransform();
  }
  bones[3]->AddForce({0, 0, 3}, ForceMode::Impulse);
  Steps(150);
  // Starts at 1 because the first bone has no joint. A bone 0.3 thick rests with its centre near
  // 0.15, well under the 0.5 bound.
  for (int i = 1; i < 4; ++i) {
    Vec3 here = bones[i]->GetTransform().TransformPoint({-0.5f, 0, 0});
    Vec3 there = bones[i - 1]->GetTransform().TransformPoint({0.5f, 0, 0});
    EXPECT_LT(glm::distance(here, there), 0.05f) << "joint " << i;
    EXPECT_LT(bones[i]->Position().y, 0.5f) << "on the ground";
  }
}

}  // namespace
}  // namespace PhysicsTests
