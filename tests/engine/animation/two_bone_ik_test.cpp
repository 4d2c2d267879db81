/*
 * Checks two-bone inverse kinematics, first on bare transforms and then through the animator. The
 * fixture builds a straight arm under the root; the first tests call SolveTwoBoneIK on it and
 * measure where hand and elbow end up. The later tests run whole frames, in which OnAnimatorIK
 * callbacks are counted or set the goals. Goals last for one frame only, so a behaviour has to set
 * them again in each callback.
 */
#include <gmock/gmock.h>

#include "engine/animation/animation_fixture.hpp"
#include "engine/animation/two_bone_ik.hpp"

using namespace Engine;
using AnimationTest::AnimationFixture;

namespace {

/// An arm along +x from the origin: shoulder, elbow 1 further, hand 1 further.
class TwoBoneIKTest : public AnimationFixture {
 protected:
  void SetUp() override {
    AnimationFixture::SetUp();
    // Each joint is a child of the one before, so turning the upper arm carries the elbow and hand
    // along. With two bones of length 1 the arm reaches at most 2.
    upper = &W().CreateObject("upperArm", &root->GetTransform()).GetTransform();
    lower = &W().CreateObject("lowerArm", upper).GetTransform();
    hand = &W().CreateObject("hand", lower).GetTransform();
    lower->SetLocalPosition({1, 0, 0});
    hand->SetLocalPosition({1, 0, 0});
  }
  Transform* upper = nullptr;
  Transform* lower = nullptr;
  Transform* hand = nullptr;
};

TEST_F(TwoBoneIKTest, ReachesAReachableGoalBendingTowardsTheHint) {
  struct Case {
    Vec3 hint;
    Vec3 side;  // the elbow must lie on this side of the shoulder-to-goal line
  };
  for (Case c : {Case{{0, 0, 5}, {0, 0, 1}}, Case{{0, 0, -5}, {0, 0, -1}},
                 Case{{0, 5, 0}, {0, 1, 0}}, Case{{0, -5, 0}, {0, -1, 0}}}) {
    // The solver writes its result into these rotations, so each case starts by undoing the one
    // before.
    upper->SetLocalRotation(kIdentity);
    lower->SetLocalRotation(AngleAxis(-10, kUp));  // a slight animated bend
    TwoBoneIKGoal goal;
    // The goal is sqrt(1.44 + 0.09) = 1.24 from the shoulder, well within the reach of 2, so the
    // elbow has to bend.
    goal.position = {1.2f, 0, 0.3f};
    goal.positionWeight = 1;
    goal.hint = c.hint;
    goal.hintWeight = 1;
    SolveTwoBoneIK(*upper, *lower, *hand, goal);
    EXPECT_NEAR(glm::distance(hand->Position(), goal.position), 0, 1e-3f)
        << c.hint.y << "," << c.hint.z;
    EXPECT_NEAR(glm::distance(lower->Position(), upper->Position()), 1, 1e-4f)
        << "bone lengths are kept";
    Vec3 axis = Normalize(goal.position);
    Vec3 elbow = lower->Position();
    // Taking away the part along the shoulder-to-goal line leaves the elbow's sideways offset.
    // This relies on the shoulder being at the origin. Here the offset is about 0.79 long, far
    // above the 0.3 asked for below.
    Vec3 off = elbow - axis * glm::dot(elbow, axis);
    EXPECT_GT(glm::dot(off, c.side), 0.3f) << c.hint.y << "," << c.hint.z;
  }
}

TEST_F(TwoBoneIKTest, OutOfReachStretchesTowardsTheGoalAndWeightsBlend) {
  TwoBoneIKGoal goal;
  goal.position = {0, 0, 5};
  goal.positionWeight = 1;
  SolveTwoBoneIK(*upper, *lower, *hand, goal);
  // The goal is 5 away, so the arm points at it and the hand stops at full reach, 2.
  EXPECT_NEAR(glm::distance(hand->Position(), Vec3(0, 0, 2)), 0, 1e-2f);

  upper->SetLocalRotation(kIdentity);
  lower->SetLocalRotation(kIdentity);
  goal.position = {0, 0, 2};
  // This goal is within reach, so a solver that ignored the zero weight would move the hand from
  // (2, 0, 0) to (0, 0, 2).
  goal.positionWeight = 0;
  goal.rotation = AngleAxis(90, kUp);
  goal.rotationWeight = 1;
  SolveTwoBoneIK(*upper, *lower, *hand, goal);
  EXPECT_NEAR(glm::distance(hand->Position(), Vec3(2, 0, 0)), 0, 1e-5f)
      << "position weight 0 keeps the pose";
  EXPECT_NEAR(Angle(hand->Rotation(), goal.rotation), 0, 0.01f);
}

TEST_F(TwoBoneIKTest, AnimatorRunsOnAnimatorIKAfterThePoseAndClearsTheGoals) {
  struct Pinner : Behaviour {
    Ref<Transform> target;
    Ref<Transform> elbow;
    int calls = 0;
    void OnAnimatorIK(int layer) override {
      EXPECT_EQ(layer, 0);
      ++calls;
      Animator* a = GetComponent<Animator>();
      a->SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
      a->SetIKRotationWeight(AvatarIKGoal::RightHand, 1);
      a->SetIKPosition(AvatarIKGoal::RightHand, target->Position());
      a->SetIKRotation(AvatarIKGoal::RightHand, target->Rotation());
      a->SetIKHintPositionWeight(AvatarIKHint::RightElbow, 1);
      a->SetIKHintPosition(AvatarIKHint::RightElbow, elbow->Position());
    }
  };
  Transform& target = W().CreateObject("target").GetTransform();
  target.SetPositionAndRotation({1, 1, 0}, AngleAxis(45, kForward));
  Transform& elbow = W().CreateObject("elbowHint").GetTransform();
  elbow.SetPosition({0, 0, 3});
  AnimationClip& clip = W().Assets().Create<AnimationClip>("arm");
  clip.length = 1;
  // The keys hold all three joints at zero rotation, so the pose straightens the arm again each
  // frame and overwrites the rotations solved in the frame before. The paths start below the root.
  for (const char* path : {"upperArm", "upperArm/lowerArm", "upperArm/lowerArm/hand"})
    clip.transforms.push_back({path,
                               TransformProperty::EulerRotation,
                               CurveInterpolation::Linear,
                               {{0, Vec3(0)}, {1, Vec3(0)}},
                               {}});
  AnimatorController& c = Controller();
  c.states = {State("Arm", clip)};
  Animator& a = AddAnimator(c);
  a.rightUpperArm = upper;
  a.rightLowerArm = lower;
  a.rightHand = hand;
  Pinner& pinner = root->AddComponent<Pinner>();
  pinner.target = &target;
  pinner.elbow = &elbow;
  Frame();
  EXPECT_EQ(pinner.calls, 1);
  EXPECT_NEAR(glm::distance(hand->Position(), target.Position()), 0, 1e-3f);
  EXPECT_NEAR(Angle(hand->Rotation(), target.Rotation()), 0, 0.05f);
  // The target is 1.41 away, which leaves the elbow about 0.71 off the line, and the hint pulls
  // that offset towards +z.
  EXPECT_GT(lower->Position().z, 0.3f);

  // A disabled behaviour gets no callback, so a hand still at the target would mean that goals or
  // weights had outlived their frame.
  pinner.SetEnabled(false);
  Frame();
  EXPECT_NEAR(glm::distance(hand->Position(), Vec3(2, 0, 0)), 0, 1e-4f)
      << "no goal set this frame: the animated pose";
}

TEST_F(TwoBoneIKTest, BehavioursAddedOrRemovedLaterAreToldOfIKFromTheNextTick) {
  struct Counter : Behaviour {
    // The count lives in the test, not in the component, so it can still be read after the
    // component is destroyed.
    int* calls = nullptr;
    void OnAnimatorIK(int) override { ++*calls; }
  };
  AnimationClip& clip = W().Assets().Create<AnimationClip>("still");
  clip.length = 1;
  AnimatorController& c = Controller();
  c.states = {State("Still", clip)};
  AddAnimator(c);
  int first = 0, second = 0;
  root->AddComponent<Counter>().calls = &first;
  Frame();
  // The animator has already run a frame by now, so it has to pick up a change to the object's
  // components.
  Counter& late = root->AddComponent<Counter>();
  late.calls = &second;
  Frame();
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
  W().Destroy(late);
  Frame();  // the destruction takes effect at the end of this frame
  Frame();
  EXPECT_EQ(first, 4);
  EXPECT_EQ(second, 2) << "told until it is gone, then no more";
}

}  // namespace
