/*
 * Checks how rigid bodies move and how their state stays in step with their transforms: gravity,
 * drag and locks, forces, kinematic motion, mass centres, recovery from non-finite values,
 * repeatability and the limits on settings. A typical test places bodies with BodyBox or Floating,
 * sets velocities, forces or transforms, advances the world and compares with a value worked out
 * by hand. Step and Steps advance physics directly, by 0.02 s unless told otherwise, while Frames
 * runs whole frames in which the clock decides how many steps fit. Parameterized suites cover the
 * explosion falloff and the clamped setters.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "engine/core/assert.hpp"
#include "engine/physics/physics_fixture.hpp"

namespace PhysicsTests {
namespace {

constexpr float kG = 9.81f;

class RigidbodyTest : public PhysicsTest {
 protected:
  // Without gravity and angular drag a velocity changes only through what the test applies, so
  // that exact values can be checked.
  Rigidbody& Floating(const std::string& name, Vec3 position, Vec3 size = Vec3(1)) {
    Rigidbody& rb = BodyBox(name, position, 0, false, size);
    rb.SetUseGravity(false);
    rb.SetAngularDrag(0);
    return rb;
  }
};

TEST_F(RigidbodyTest, FallsUnderGravityAndRestsOnTheGround) {
  Ground();
  Rigidbody& box = BodyBox("box", {0, 5, 0});
  Steps(10);
  EXPECT_NEAR(box.Velocity().y, -kG * 0.2f, 1e-3f);
  EXPECT_NEAR(box.GetTransform().Position().y, box.Position().y, 1e-6f)
      << "written back after each step";
  Steps(100);
  // From a height of 4.5 m the fall takes about 0.96 s, so 2.2 s in all leave time to settle at
  // half the box's height.
  EXPECT_NEAR(box.Position().y, 0.5f, 0.05f);
  EXPECT_NEAR(glm::length(box.Velocity()), 0, 0.05f);
}

TEST_F(RigidbodyTest, StepLengthAndTimeScaleMayChangeMidRun) {
  Rigidbody& box = BodyBox("box", {0, 100, 0});
  box.SetAngularDrag(0);
  Steps(10, 0.02f);
  Steps(20, 0.006f);
  W().Time().SetTimeScale(0.3f);
  int64_t before = W().FixedStepCount();
  Frames(30);  // 30 frames of 1/60 s at 0.3: 0.15 s of game time, 25 steps of 0.006 s
  int64_t slow = W().FixedStepCount() - before;
  EXPECT_EQ(slow, 25);
  // 0.2 s from the first ten steps plus 45 steps of 0.006 s make 0.47 s, so the speed is about
  // 4.61 m/s. Nothing is below to stop the box.
  float simulated = 10 * 0.02f + (20 + static_cast<float>(slow)) * 0.006f;
  EXPECT_NEAR(box.Velocity().y, -kG * simulated, 1e-3f);
}

TEST_F(RigidbodyTest, GravityDragAndLocks) {
  Rigidbody& still = Floating("still", {0, 5, 0});
  Steps(5);
  EXPECT_NEAR(still.Position().y, 5, 1e-6f);
  still.SetUseGravity(true);
  Steps(5);
  EXPECT_LT(still.Position().y, 5);

  Rigidbody& dragged = Floating("dragged", {10, 5, 0});
  dragged.SetDrag(1);
  dragged.SetVelocity({10, 0, 0});
  Step();
  // Drag takes drag * dt off the velocity in a step: 10 * (1 - 1 * 0.02) = 9.8.
  EXPECT_NEAR(dragged.Velocity().x, 10 * (1 - 0.02f), 1e-3f);

  Rigidbody& locked = BodyBox("locked", {20, 5, 0});
  locked.SetConstraints(RigidbodyConstraints::FreezePositionY |
                        RigidbodyConstraints::FreezeRotation);
  // The impulse acts one unit beside the centre and would spin a free body; with rotation frozen
  // only the push of 5 along z is left.
  locked.AddForceAtPosition({0, 0, 5}, {21, 5, 0}, ForceMode::Impulse);
  Steps(5);
  EXPECT_NEAR(locked.Position().y, 5, 1e-5f);
  EXPECT_NEAR(glm::length(locked.AngularVelocity()), 0, 1e-6f);
  EXPECT_NEAR(locked.Velocity().z, 5, 1e-4f);
}

TEST_F(RigidbodyTest, ImpulseAtAPointSpinsAndAtTheCentreDoesNot) {
  Rigidbody& a = Floating("a", {0, 0, 0});
  Rigidbody& b = Floating("b", {5, 0, 0});
  a.AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
  b.AddForce({0, 0, 1}, ForceMode::Impulse);
  Step();
  EXPECT_NEAR(a.Velocity().z, 1, 1e-4f);
  EXPECT_NEAR(b.Velocity().z, 1, 1e-4f);
  // r × J = (1, 0, 0) × (0, 0, 1) = (0, -1, 0); a unit cube of 1 kg has I = 1/6.
  EXPECT_NEAR(a.AngularVelocity().y, -6, 0.01f);
  EXPECT_NEAR(glm::length(b.AngularVelocity()), 0, 1e-6f);
  // The velocity at a point is v + w × r; (0, -6, 0) × (1, 0, 0) = (0, 0, 6) is added to the 1 m/s
  // of the centre.
  EXPECT_NEAR(a.GetPointVelocity({1, 0, 0}).z, 1 + 6, 0.01f);
}

struct ExplosionCase {
  float x;         // body centre; the unit box's nearest face is x - 0.5 from the centre
  float expected;  // fraction of the full push
};

class ExplosionTest : public RigidbodyTest, public testing::WithParamInterface<ExplosionCase> {};

TEST_P(ExplosionTest, ForceFadesLinearlyToTheRadiusMeasuredToTheNearestPoint) {
  ExplosionCase c = GetParam();
  // The offset of 0.3 in y is less than the half extent, so the nearest point lies straight along
  // x. For x = 1.5 it is 1 away, and 1 - 1 / 4 = 0.75 of the force is left; for x = 0.4 the centre
  // of the explosion is inside the box and the full force acts.
  Rigidbody& box = Floating("box", {c.x, 0.3f, 0});
  box.SetMass(2);
  box.AddExplosionForce(100, {0, 0, 0}, 4);
  Step();
  // A force over one step: dv = F dt / m along the line from the centre to the centre of mass.
  float speed = glm::length(box.Velocity());
  EXPECT_NEAR(speed, 100 * c.expected * 0.02f / 2, 1e-3f);
  if (c.expected > 0) {
    EXPECT_NEAR(glm::dot(Normalize(box.Velocity()), Normalize(Vec3(c.x, 0.3f, 0))), 1, 1e-4f);
  }
  Step();
  EXPECT_NEAR(glm::length(box.Velocity()), speed, 1e-5f) << "the force lasts one step";
}

INSTANTIATE_TEST_SUITE_P(Distances, ExplosionTest,
                         testing::Values(ExplosionCase{0.4f, 1}, ExplosionCase{1.5f, 0.75f},
                                         ExplosionCase{2.5f, 0.5f}, ExplosionCase{4.5f, 0},
                                         ExplosionCase{9, 0}));

TEST_F(RigidbodyTest, MovePositionMovesAtTheNextStepKeepingVelocityLastCallWins) {
  Rigidbody& box = Floating("box", {0, 0, 0});
  box.SetVelocity({1, 0, 0});
  box.MovePosition({0, 0, 9});
  box.MovePosition({0, 0, 5});
  EXPECT_NEAR(box.Position().z, 0, 1e-6f) << "not before the step";
  Step();
  // The last target gives the place, and the velocity then adds its own 1 * 0.02 = 0.02 in x.
  EXPECT_NEAR(box.Position().x, 0.02f, 1e-5f);
  EXPECT_NEAR(box.Position().z, 5, 1e-5f);
  EXPECT_NEAR(box.Velocity().x, 1, 1e-5f);

  Rigidbody& kinematic = BodyBox("kinematic", {10, 0, 0}, 0, true);
  Step();
  kinematic.MovePosition({10.1f, 0, 0});
  Step();
  EXPECT_NEAR(kinematic.GetTransform().Position().x, 10.1f, 1e-5f);
  Step();
  EXPECT_NEAR(kinematic.GetTransform().Position().x, 10.1f, 1e-5f);
}

TEST_F(RigidbodyTest, DynamicBodyTeleportedByItsTransformKeepsItsVelocity) {
  Rigidbody& box = Floating("box", {0, 0, 0});
  box.SetVelocity({0, 0, 2});
  Step();
  box.GetTransform().SetPosition({5, 5, 5});
  EXPECT_NEAR(box.Position().x, 5, 1e-6f);
  Step();
  EXPECT_NEAR(box.Position().z, 5 + 0.04f, 1e-5f);
  EXPECT_NEAR(box.Velocity().z, 2, 1e-5f);
  box.SetPosition({-3, 0, 0});
  EXPECT_NEAR(box.GetTransform().Position().x, -3, 1e-6f);
}

TEST_F(RigidbodyTest, KinematicBodyPushesDynamicOnes) {
  Ground();
  Rigidbody& pusher = BodyBox("pusher", {-2, 0.5f, 0}, 0, true);
  Rigidbody& crate = BodyBox("crate", {0, 0.5f, 0});
  Steps(5);
  for (int i = 0; i < 60; ++i) {
    pusher.GetTransform().Translate({0.05f, 0, 0});  // 3 m/s, moved by its transform
    Step(1.0f / 60);
  }
  EXPECT_NEAR(pusher.Position().x, 1, 1e-4f);
  // The pusher's front face ends at 1 + 0.5 = 1.5, so a crate whose centre lies beyond that was
  // not passed through.
  EXPECT_GT(crate.Position().x, 1.5f) << "pushed ahead";
}

class SlowMotionProbe : public Behaviour {
 public:
  Rigidbody* body = nullptr;
  float maxSpeed = 0;
  // Sampled in FixedUpdate, so the speed of single steps is caught and not just the state at the
  // end of a frame.
  void FixedUpdate() override { maxSpeed = std::max(maxSpeed, glm::length(body->Velocity())); }
};

class Animated : public Behaviour {
 public:
  float step = 0.05f;
  void Update() override { GetTransform().Translate({step, 0, 0}); }
};

TEST_F(RigidbodyTest, KinematicMotionOfAFrameIsSpreadOverItsShortSteps) {
  // An animated bone moved once per frame while each frame holds two or three 6 ms steps.
  W().Time().SetFixedDeltaTime(0.006f);
  Rigidbody& bone = BodyBox("bone", {0, 0, 0}, 0, true);
  bone.GetGameObject().AddComponent<Animated>();
  auto& probe = W().CreateObject("probe").AddComponent<SlowMotionProbe>();
  probe.body = &bone;
  Frames(60);
  // 0.05 per frame of 1/60 s is 3 m/s; a frame of two steps gives 0.05 / 0.012 = 4.2 m/s.
  // Unspread, the first step of each frame would show 0.05 / 0.006 = 8.3 m/s.
  EXPECT_LT(probe.maxSpeed, 4.3f);
  // Three steps in a frame give 0.05 / 0.018 = 2.8 m/s, the slowest even spread.
  EXPECT_GT(probe.maxSpeed, 2.7f);
  EXPECT_NEAR(bone.GetTransform().Position().x, 3, 1e-3f);
  // Whatever was left over, each frame ends with the body on its transform.
  RaycastHit hit;
  // The bone ends at x = 3 and reaches to 3.5. A ray at 3.47 misses it if the body lags its
  // transform by more than 0.03.
  ASSERT_TRUE(Physics().Raycast({3.47f, 5, 0}, {0, -1, 0}, hit, 10));
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicBodyPlacedFarAwayIsTeleportedWithoutVelocity) {
  Rigidbody& k = BodyBox("k", {0, 0, 0}, 0, true);
  Step();
  // Covering 50 units in one step would mean 2500 m/s, so the jump is taken as a teleport; the 0.1
  // further down is ordinary motion at 5 m/s.
  k.GetTransform().SetPosition({50, 0, 0});
  Step();
  EXPECT_NEAR(glm::length(k.Velocity()), 0, 1e-4f);
  k.GetTransform().SetPosition({50.1f, 0, 0});
  Step();
  EXPECT_NEAR(k.Velocity().x, 0.1f / 0.02f, 1e-2f);
}

TEST_F(RigidbodyTest, SwitchingKinematicTakesEffectAtOnce) {
  Rigidbody& box = BodyBox("box", {0, 10, 0}, 0, true);
  Steps(5);
  EXPECT_NEAR(box.Position().y, 10, 1e-6f);
  box.SetIsKinematic(false);
  // The force is applied before any step has run since the switch, so the body must already be
  // dynamic to take it.
  box.AddForce({5, 0, 0}, ForceMode::Impulse);
  Step();
  EXPECT_NEAR(box.Velocity().x, 5, 1e-4f);
  EXPECT_LT(box.Position().y, 10);
  box.SetIsKinematic(true);
  float y = box.Position().y;
  Steps(5);
  EXPECT_NEAR(box.Position().y, y, 1e-5f);
}

TEST_F(RigidbodyTest, AKinematicBodyOnTheGroundMadeDynamicRestsThereAtOnce) {
  // A kinematic body has no pair with the ground; switched to dynamic it must get one before
  // it sinks into it, also while it is still sliding within its broadphase box.
  Ground();
  Rigidbody& box = BodyBox("box", {0, 0.5f, 0}, 0, true);
  for (int i = 0; i < 30; ++i) {
    box.GetTransform().SetPosition({i * 0.001f, 0.5f, 0});
    Step();
  }
  box.SetIsKinematic(false);
  float lowest = box.Position().y;
  for (int i = 0; i < 60; ++i) {
    Step();
    // The lowest height is kept over all steps, because a box that sank in and was pushed out
    // again would pass the final check.
    lowest = std::min(lowest, box.Position().y);
  }
  EXPECT_GT(lowest, 0.49f);
  EXPECT_NEAR(box.Position().y, 0.5f, 0.03f);
}

TEST_F(RigidbodyTest, ParentsAreWrittenBeforeChildren) {
  Rigidbody& parent = Floating("parent", {0, 5, 0});
  GameObject& childObject = Object("child", {3, 5, 0}, 0, &parent.GetTransform());
  auto& child = childObject.AddComponent<Rigidbody>();
  child.SetUseGravity(false);
  childObject.AddComponent<BoxCollider>();
  parent.SetVelocity({0, 0, 1});
  parent.SetAngularVelocity({0, 1, 0});
  Steps(20);
  // The child body did not move, whatever its parent did.
  EXPECT_NEAR(glm::length(childObject.GetTransform().Position() - Vec3(3, 5, 0)), 0, 1e-4f);
  // 20 steps of 0.02 s at 1 m/s give 0.4. Were the child written first, this move and the turn of
  // the parent would then drag it along.
  EXPECT_NEAR(parent.GetTransform().Position().z, 0.4f, 1e-4f);
}

TEST_F(RigidbodyTest, CentreOfMassIsTheVolumeCentroidOfTheColliders) {
  GameObject& go = Object("body", {1, 2, 3});
  auto& rb = go.AddComponent<Rigidbody>();
  rb.SetUseGravity(false);
  auto& a = go.AddComponent<BoxCollider>();
  a.SetCenter({0, 1, 0});
  GameObject& left = Object("left", {0, 2, 3}, 0, &go.GetTransform());
  left.AddComponent<BoxCollider>();
  // The two unit boxes are centred at (1, 3, 3) and (0, 2, 3); with equal volumes the centroid is
  // the middle between them.
  EXPECT_NEAR(glm::length(rb.WorldCenterOfMass() - Vec3(0.5f, 2.5f, 3)), 0, 1e-5f);
  // The box raised by its centre offset has its top at y = 3.5, which is nearest to a point high
  // above.
  EXPECT_NEAR(glm::length(rb.ClosestPoint({1, 10, 3}) - Vec3(1, 3.5f, 3)), 0, 1e-5f);
  Step();
  EXPECT_NEAR(glm::length(go.GetTransform().Position() - Vec3(1, 2, 3)), 0, 1e-5f)
      << "the transform keeps its own origin";
}

TEST_F(RigidbodyTest, NonFiniteBodyIsLoggedOnceAndPutBackToRest) {
  Ground();
  Rigidbody& box = BodyBox("box", {0, 0.5f, 0});
  Rigidbody& other = BodyBox("other", {5, 3, 0});
  Steps(5);
  Vec3 before = box.Position();
  float nan = std::numeric_limits<float>::quiet_NaN();
  box.SetVelocity({nan, 0, 0});
  Step();
  EXPECT_TRUE(IsFinite(box.Position()));
  EXPECT_NEAR(glm::length(box.Position() - before), 0, 1e-3f);
  EXPECT_EQ(box.Velocity(), Vec3(0));
  EXPECT_EQ(W().Log().CountContaining("non-finite position or velocity"), 1);
  box.AddForce({0, nan, 0});
  Steps(3);
  EXPECT_EQ(W().Log().CountContaining("non-finite position or velocity"), 1)
      << "logged once per body";
  Steps(100);
  EXPECT_NEAR(other.Position().y, 0.5f, 0.05f) << "the world goes on";
  EXPECT_NEAR(box.Position().y, 0.5f, 0.05f);
  box.AddForce({0, 200, 0}, ForceMode::Impulse);
  Step();
  EXPECT_GT(box.Velocity().y, 100) << "the body simulates again";
}

TEST(PhysicsDeterminismTest, TheSameSceneInAFreshWorldGivesTheSameBits) {
  auto run = [] {
    World world(7);
    GameObject& ground = world.CreateObject("ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({20, 1, 20});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 30; ++i) {
      GameObject& go = world.CreateObject("box");
      // Five columns, with the integer division starting a new layer after every five boxes: i = 7
      // stands at (1.2, 1.5, 0.7).
      go.GetTransform().SetPosition(
          {static_cast<float>(i % 5) * 0.6f, 0.5f + static_cast<float>(i / 5), 0.1f * i});
      bodies.push_back(&go.AddComponent<Rigidbody>());
      go.AddComponent<BoxCollider>().SetSize(Vec3(0.5f));
    }
    bodies[0]->AddForce({5, 3, 1}, ForceMode::Impulse);
    world.Frames(120);
    // The numbers are copied out because the bodies go away with the world when run returns.
    std::vector<float> state;
    for (Rigidbody* rb : bodies)
      for (float v : {rb->Position().x, rb->Position().y, rb->Position().z, rb->Rotation().w})
        state.push_back(v);
    return state;
  };
  std::vector<float> first = run();
  std::vector<float> second = run();
  ASSERT_EQ(first.size(), second.size());
  // Compares bytes and not values, so that even 0 and -0 count as different.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

TEST_F(RigidbodyTest, ColliderClosestPointFollowsShapeRotationAndScale) {
  GameObject& go = Object("box", {0, 0, 0});
  go.GetTransform().SetRotation(Euler(0, 45, 0));
  go.GetTransform().SetLocalScale({2, 2, 2});
  auto& box = go.AddComponent<BoxCollider>();
  float h = std::sqrt(2.0f);  // the rotated 2 × 2 square's corner
  EXPECT_NEAR(glm::length(box.ClosestPoint({5, 0, 0}) - Vec3(h, 0, 0)), 0, 1e-4f);
  EXPECT_NEAR(glm::length(box.ClosestPoint({0.2f, 0.1f, 0}) - Vec3(0.2f, 0.1f, 0)), 0, 1e-5f)
      << "inside: the point itself";
  auto& ball = Object("ball", {0, 10, 0}).AddComponent<SphereCollider>();
  EXPECT_NEAR(glm::length(ball.ClosestPoint({0, 10, 4}) - Vec3(0, 10, 0.5f)), 0, 1e-5f);
}

}  // namespace
}  // namespace PhysicsTests

namespace PhysicsTests {
namespace {

// Each setter keeps what the simulation uses, so a read returns it.
struct ClampedSetterCase {
  const char* name;
  std::function<float(GameObject&, float)> setAndRead;
  float given;
  float used;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by its name in failure
// messages.
void PrintTo(const ClampedSetterCase& c, std::ostream* os) {
  *os << c.name;
}

// Sets one number on the object's component of type C (added when missing) and reads it back.
template <class C, class V, void (C::*Set)(V), V (C::*Get)() const>
float SetThenRead(GameObject& g, float v) {
  C* c = g.GetComponent<C>();
  if (!c) c = &g.AddComponent<C>();
  (c->*Set)(static_cast<V>(v));
  return static_cast<float>((c->*Get)());
}

// The template cannot read a Vec3 back as one float, so here the width alone is varied and
// returned.
float SetBoxWidthThenRead(GameObject& g, float v) {
  auto& box = *g.GetComponent<BoxCollider>();
  box.SetSize(Vec3(v, 1, 1));
  return box.Size().x;
}

using B = Rigidbody;
using K = CapsuleCollider;
// Values are brought into range in three ways: mass and drag stop at their minimum, shape sizes
// lose their sign, and the capsule direction 7 ends at 2, the last axis.
const ClampedSetterCase kClampedSetterCases[] = {
    {"NegativeMass", SetThenRead<B, float, &B::SetMass, &B::Mass>, -5, B::kMinMass},
    {"ZeroMass", SetThenRead<B, float, &B::SetMass, &B::Mass>, 0, B::kMinMass},
    {"Mass", SetThenRead<B, float, &B::SetMass, &B::Mass>, 3, 3},
    {"NegativeDrag", SetThenRead<B, float, &B::SetDrag, &B::Drag>, -2, 0},
    {"NegativeAngularDrag", SetThenRead<B, float, &B::SetAngularDrag, &B::AngularDrag>, -2, 0},
    {"NegativeSphereRadius",
     SetThenRead<SphereCollider, float, &SphereCollider::SetRadius, &SphereCollider::Radius>, -0.5f,
     0.5f},
    {"NegativeCapsuleRadius", SetThenRead<K, float, &K::SetRadius, &K::Radius>, -0.5f, 0.5f},
    {"NegativeCapsuleHeight", SetThenRead<K, float, &K::SetHeight, &K::Height>, -3, 3},
    {"CapsuleDirectionOutOfRange", SetThenRead<K, int, &K::SetDirection, &K::Direction>, 7, 2},
    {"NegativeBoxSize", SetBoxWidthThenRead, -2, 2},
};

class ClampedSetterTest : public PhysicsTest,
                          public testing::WithParamInterface<ClampedSetterCase> {};

TEST_P(ClampedSetterTest, ReadsBackWhatIsUsed) {
  Rigidbody& body = BodyBox("body", {0, 0, 0});
  EXPECT_FLOAT_EQ(GetParam().setAndRead(body.GetGameObject(), GetParam().given), GetParam().used);
  Steps(2);
  EXPECT_TRUE(IsFinite(body.Position()));
}

// The case names become part of the test names, so each has to be unique and made of plain letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Setters, ClampedSetterTest, testing::ValuesIn(kClampedSetterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, ANonFiniteSettingAssertsAndKeepsTheLastValue) {
  Rigidbody& body = BodyBox("body", {0, 0, 0});
  // A mass other than the default of 1 shows later that the last value is kept and not reset.
  body.SetMass(2);
  BoxCollider& box = *body.GetComponent<BoxCollider>();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (float bad : {nan, inf, -inf}) {
    EXPECT_THROW(body.SetMass(bad), AssertionError);
    EXPECT_THROW(body.SetDrag(bad), AssertionError);
    EXPECT_THROW(body.SetAngularDrag(bad), AssertionError);
    EXPECT_THROW(box.SetSize(Vec3(bad)), AssertionError);
    // One non-finite component is enough to reject the whole vector.
    EXPECT_THROW(box.SetCenter(Vec3(0, bad, 0)), AssertionError);
    EXPECT_THROW(Physics().SetGravity(Vec3(0, bad, 0)), AssertionError);
  }
  EXPECT_EQ(body.Mass(), 2);
  EXPECT_EQ(box.Size(), Vec3(1));
  Steps(2);
  EXPECT_TRUE(IsFinite(body.Position()));
}

TEST_F(RigidbodyTest, AnAssertInAContactCallbackStopsTheRun) {
  Ground();
  Rigidbody& box = BodyBox("box", {0, 0.5f, 0});
  Log(box.GetGameObject(), "box").onCollision = [](const Collision&) {
    TK_ASSERT(false, "contract broken");
  };
  // The box rests on the ground from the start, so the callback runs within a few steps; the
  // exception has to come out through the step call to the test.
  EXPECT_THROW(Steps(5), AssertionError);
}

}  // namespace
}  // namespace PhysicsTests
