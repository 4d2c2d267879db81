/*
 * Steps a physics world and checks which contact reports arrive, on which object and in which
 * order. Log puts a ContactLog on an object, and its reports land in the shared journal as
 * "object.Event:other", which Count then counts. Logs must be attached before the steps whose
 * reports they should catch, and some tests clear the journal to look at one phase alone. Others
 * hook a log's callbacks to destroy, disable or relayer things while reports are still being
 * delivered.
 */
#include <gmock/gmock.h>

#include "engine/physics/physics_fixture.hpp"

namespace PhysicsTests {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class ContactsTest : public PhysicsTest {};

TEST_F(ContactsTest, FallingBoxBeginsOnceThenStaysOnBothSides) {
  GameObject& ground = Ground();
  Rigidbody& box = BodyBox("box", {0, 0.7f, 0});
  Log(box.GetGameObject(), "box");
  Log(ground, "ground");
  // The box starts with its underside 0.2 above the ground, so some of the 30 steps go on falling;
  // the stay count therefore has only a lower bound, while both sides must agree exactly.
  Steps(30);
  EXPECT_EQ(Count("box.CollisionEnter:ground"), 1);
  EXPECT_EQ(Count("ground.CollisionEnter:box"), 1);
  EXPECT_GT(Count("box.CollisionStay:ground"), 15);
  EXPECT_EQ(Count("box.CollisionStay:ground"), Count("ground.CollisionStay:box"));
  // Resting on the ground, its normals point up, from the ground into the box.
  auto& log = *box.GetGameObject().GetComponent<ContactLog>();
  ASSERT_FALSE(log.lastPoints.empty());
  for (const ContactPoint& p : log.lastPoints) {
    EXPECT_NEAR(p.normal.y, 1, 1e-3f);
    EXPECT_NEAR(p.point.y, 0, 0.05f);
  }
  EXPECT_NEAR(box.Position().y, 0.5f, 0.05f);
  EXPECT_EQ(log.lastBody, nullptr) << "the ground has no body";
}

struct LayerCase {
  int boxLayer;
  int groundLayer;
  bool ignore;  // the pair is switched off in the matrix
};

class LayerMatrixTest : public ContactsTest, public testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrixTest, PairsOffInTheMatrixPassThroughWithoutContacts) {
  LayerCase c = GetParam();
  if (c.ignore) Physics().SetLayerCollision(c.boxLayer, c.groundLayer, false);
  // The pair is written as box then ground and read the other way round, which also checks that
  // order does not matter.
  EXPECT_EQ(Physics().GetLayerCollision(c.groundLayer, c.boxLayer), !c.ignore);
  GameObject& ground =
      StaticBox("ground", {0, -0.5f, 0}, {40, 1, 40}, c.groundLayer).GetGameObject();
  Rigidbody& box = BodyBox("box", {0, 0.6f, 0}, c.boxLayer);
  Log(ground, "ground");
  Steps(40);
  if (c.ignore) {
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_LT(box.Position().y, -1);
  } else {
    EXPECT_EQ(Count("ground.CollisionEnter:box"), 1);
    EXPECT_NEAR(box.Position().y, 0.5f, 0.05f);
  }
}

// Apart from ordinary pairs the cases cover a layer against itself, 12 with 12, and the two ends
// of the range, 31 with 0.
INSTANTIATE_TEST_SUITE_P(Layers, LayerMatrixTest,
                         testing::Values(LayerCase{0, 0, false}, LayerCase{11, 8, false},
                                         LayerCase{11, 8, true}, LayerCase{12, 12, true},
                                         LayerCase{31, 0, true}));

TEST_F(ContactsTest, MatrixChangedAtRunTimeTakesEffectAtTheNextStep) {
  GameObject& ground = StaticBox("ground", {0, -0.5f, 0}, {40, 1, 40}, 8).GetGameObject();
  Rigidbody& box = BodyBox("box", {0, 0.5f, 0}, 11);
  Log(ground, "ground");
  Steps(5);
  ASSERT_EQ(Count("ground.CollisionEnter:box"), 1);
  Physics().SetLayerCollision(8, 11, false);
  journal.clear();
  Steps(30);
  // An empty journal means more than no stays: switching the pair off ends the contact without any
  // report to the ground.
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_LT(box.Position().y, -1);
}

TEST_F(ContactsTest, TriggerVolumeReportsEnterStayExitForABodyFallingThrough) {
  BoxCollider& volume = StaticBox("volume", {0, 3, 0}, {4, 1, 4});
  volume.SetIsTrigger(true);
  Rigidbody& box = BodyBox("box", {0, 5, 0});
  Log(volume.GetGameObject(), "volume");
  Log(box.GetGameObject(), "box");
  // The volume spans y from 2.5 to 3.5 and the box starts with its underside at 4.5. It is clear
  // once its centre is below 2, half a box under the lower face, so 80 steps must cover the entire
  // pass.
  Steps(80);
  EXPECT_EQ(Count("volume.TriggerEnter:box"), 1);
  EXPECT_EQ(Count("box.TriggerEnter:volume"), 1);
  EXPECT_GT(Count("volume.TriggerStay:box"), 2);
  EXPECT_EQ(Count("volume.TriggerExit:box"), 1);
  EXPECT_EQ(Count("box.TriggerExit:volume"), 1);
  EXPECT_LT(box.Position().y, 2) << "a trigger has no collision response";
  // Enter comes before every stay and exit after them.
  auto first = [&](const std::string& s) {
    return std::find(journal.begin(), journal.end(), s) - journal.begin();
  };
  EXPECT_LT(first("volume.TriggerEnter:box"), first("volume.TriggerStay:box"));
  EXPECT_LT(first("volume.TriggerStay:box"), first("volume.TriggerExit:box"));
}

TEST_F(ContactsTest, PairsWithoutAnyBodyOrWithoutADynamicSolidNeverReport) {
  // Static trigger on a static box, a kinematic box on the ground, two kinematic boxes.
  BoxCollider& volume = StaticBox("volume", {10, 0, 0}, {2, 2, 2});
  volume.SetIsTrigger(true);
  StaticBox("crate", {10, 0, 0}, {1, 1, 1});
  Ground();
  // k1 sinks 0.1 into the ground and overlaps k2 by half its width, so the silence comes from the
  // kind of pair and not from a lack of touch.
  Rigidbody& k1 = BodyBox("k1", {0, 0.4f, 0}, 0, true);
  Rigidbody& k2 = BodyBox("k2", {0.5f, 0.4f, 0}, 0, true);
  Log(volume.GetGameObject(), "volume");
  Log(k1.GetGameObject(), "k1");
  Log(k2.GetGameObject(), "k2");
  Steps(10);
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(ContactsTest, KinematicBodyInAStaticTriggerReportsTriggerContacts) {
  BoxCollider& volume = StaticBox("volume", {0, 0, 0}, {2, 2, 2});
  volume.SetIsTrigger(true);
  Rigidbody& k = BodyBox("k", {0, 0, 0}, 0, true);
  Log(volume.GetGameObject(), "volume");
  Log(k.GetGameObject(), "k");
  Steps(3);
  EXPECT_EQ(Count("volume.TriggerEnter:k"), 1);
  EXPECT_EQ(Count("k.TriggerEnter:volume"), 1);
  // Of the three steps the first reports the enter and no stay, which leaves two stays.
  EXPECT_EQ(Count("volume.TriggerStay:k"), 2);
}

TEST_F(ContactsTest, ReportsReachTheColliderObjectAndTheBodyObjectWithTheOtherBodyAsParty) {
  Ground();
  // A body whose collider hangs on a child, falling onto another body's child collider.
  GameObject& lower = Object("lower", {0, 0.5f, 0});
  lower.AddComponent<Rigidbody>();
  GameObject& lowerPart = Object("lowerPart", {0, 0.5f, 0}, 0, &lower.GetTransform());
  lowerPart.AddComponent<BoxCollider>();
  GameObject& upper = Object("upper", {0, 1.6f, 0});
  upper.AddComponent<Rigidbody>();
  GameObject& upperPart = Object("upperPart", {0, 1.6f, 0}, 0, &upper.GetTransform());
  upperPart.AddComponent<BoxCollider>();
  Log(upper, "upper");
  Log(upperPart, "upperPart");
  Steps(20);
  // The parts carry the colliders but reports name the body's object, so lower is the other party
  // even though lowerPart was hit.
  EXPECT_EQ(Count("upper.CollisionEnter:lower"), 1);
  EXPECT_EQ(Count("upperPart.CollisionEnter:lower"), 1);
  EXPECT_EQ(upperPart.GetComponent<BoxCollider>()->AttachedRigidbody(),
            upper.GetComponent<Rigidbody>());
  auto& log = *upperPart.GetComponent<ContactLog>();
  EXPECT_EQ(log.lastCollider, lowerPart.GetComponent<BoxCollider>());
  EXPECT_EQ(log.lastBody, lower.GetComponent<Rigidbody>());
}

// The player's set-up: a body on its own layer, a kick trigger on layer 9 and a trigger volume
// on layer 13 hanging under it.
class PlayerRigTest : public ContactsTest {
 protected:
  // gtest does not call a base SetUp by itself, so it is called here first. The capsule is 2 high
  // and centred at y = 1, so its lower end starts on the ground.
  void SetUp() override {
    ContactsTest::SetUp();
    Physics().SetLayerCollision(10, 8, false);  // the body passes through enemies...
    Physics().SetLayerCollision(13, 8, false);  // ...and so does the trigger volume
    Ground();
    player = &Object("player", {0, 1, 0}, 10);
    body = &player->AddComponent<Rigidbody>();
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    auto& capsule = player->AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.3f);
    capsule.SetHeight(2);
    // Positions given to Object are in world space, also under a parent. Layer 9 is not switched
    // off against layer 8, so the kick still meets enemies that the body passes through.
    foot = &Object("foot", {0.6f, 0.3f, 0}, 9, &player->GetTransform());
    kick = &foot->AddComponent<SphereCollider>();
    kick->SetRadius(0.25f);
    kick->SetIsTrigger(true);
    GameObject& volumeObject = Object("volume", {0, 1, 0}, 13, &player->GetTransform());
    volume = &volumeObject.AddComponent<BoxCollider>();
    volume->SetIsTrigger(true);
    Log(*player, "player");
  }
  GameObject* player = nullptr;
  Rigidbody* body = nullptr;
  GameObject* foot = nullptr;
  SphereCollider* kick = nullptr;
  BoxCollider* volume = nullptr;
};

TEST_F(PlayerRigTest, TriggerChildrenKeepTheirOwnLayerAndFollowTheBody) {
  Steps(20);
  EXPECT_THAT(journal, Not(Contains(testing::HasSubstr("Trigger"))))
      << "own triggers never touch the body";
  EXPECT_EQ(kick->AttachedRigidbody(), body);
  EXPECT_NEAR(body->Position().y, 1, 0.05f) << "standing: the triggers carry no weight";

  // An enemy part (kinematic, layer 8) in front of the foot: only the kick touches it.
  Rigidbody& part = BodyBox("part", {1.0f, 0.3f, 0}, 8, true, Vec3(0.4f));
  Log(part.GetGameObject(), "part");
  Steps(3);
  EXPECT_EQ(Count("part.TriggerEnter:foot"), 1);
  EXPECT_EQ(Count("player.TriggerEnter:part"), 1)
      << "the body's object hears its children's triggers";
  EXPECT_EQ(Count("part.TriggerEnter:volume"), 0);
  EXPECT_EQ(Count("part.CollisionEnter:player"), 0);

  // Teleporting the player carries its triggers before the next query.
  player->GetTransform().SetPosition({10, 1, 10});
  auto found = Physics().OverlapSphere({10.6f, 0.3f, 10}, 0.1f, LayerMask::Of(9));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Get(), kick);
  EXPECT_TRUE(Physics().OverlapSphere({10.6f, 0.3f, 10}, 0.1f, LayerMask::Of(10)).empty());
  // Queries see the teleport at once, but the exit is reported only when the world steps.
  Steps(2);
  EXPECT_EQ(Count("part.TriggerExit:foot"), 1);
}

TEST_F(PlayerRigTest, StaticProjectileMovedByTransformHitsTheTriggerVolume) {
  Steps(5);
  GameObject& bullet = Object("bullet", {0, 1, 6.05f}, 14);
  auto& ball = bullet.AddComponent<SphereCollider>();
  ball.SetRadius(0.1f);
  ball.SetIsTrigger(true);
  ContactLog& log = Log(bullet, "bullet");
  int hits = 0;
  // Only the volume's layer counts as a hit. Disabling the bullet's collider inside the report
  // keeps later steps from counting the same pass again.
  log.onTrigger = [&](Collider& other) {
    if (other.GetGameObject().Layer() != 13) return;
    ++hits;
    ball.SetEnabled(false);
  };
  // Seventy moves of 0.1 carry the bullet from z = 6.05 to -0.95, right through the player at z =
  // 0. It has no body, so the pair reports thanks to the player's.
  for (int i = 0; i < 70; ++i) {
    bullet.GetTransform().Translate({0, 0, -0.1f});
    Step();
  }
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(Count("player.TriggerEnter:bullet"), 1);
  EXPECT_EQ(Count("bullet.TriggerExit:volume"), 0) << "disabling ends contacts without an exit";
}

TEST_F(ContactsTest, DisabledColliderEndsWithoutExitAndComesBackWithAFreshEnter) {
  BoxCollider& volume = StaticBox("volume", {0, 0, 0}, {2, 2, 2});
  volume.SetIsTrigger(true);
  Rigidbody& k = BodyBox("k", {0, 0, 0}, 0, true);
  Log(volume.GetGameObject(), "volume");
  Steps(3);
  ASSERT_EQ(Count("volume.TriggerEnter:k"), 1);
  k.GetGameObject().GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(Physics().ColliderCount(), 1);
  Steps(3);
  k.GetGameObject().SetActive(false);
  // Enabling the collider on an inactive object is not enough: the second enter comes only after
  // the object is active again.
  k.GetGameObject().GetComponent<BoxCollider>()->SetEnabled(true);
  Steps(3);
  EXPECT_EQ(Count("volume.TriggerExit:k"), 0);
  EXPECT_EQ(Count("volume.TriggerEnter:k"), 1);
  k.GetGameObject().SetActive(true);
  Steps(2);
  EXPECT_EQ(Count("volume.TriggerEnter:k"), 2);
  EXPECT_EQ(Count("volume.TriggerExit:k"), 0);
}

TEST_F(ContactsTest, CollisionDestroyingTheOtherColliderStopsItCollidingInTheSameFrame) {
  // A wall break: the first contact destroys the wall's collider and the ball flies on.
  Physics().SetGravity({0, 0, 0});
  GameObject& wall = StaticBox("wall", {3, 0, 0}, {0.5f, 4, 4}).GetGameObject();
  Rigidbody& ball = BodyBox("ball", {0, 0, 0});
  ball.SetVelocity({10, 0, 0});
  ContactLog& log = Log(ball.GetGameObject(), "ball");
  log.onCollision = [&](const Collision& c) {
    // Only the collider goes, not the wall object, so the reference to wall stays valid for the
    // check below.
    if (c.gameObject == &wall) Destroy(*c.collider);
  };
  Steps(40, 0.01f);
  EXPECT_EQ(Count("ball.CollisionEnter:wall"), 1);
  EXPECT_EQ(Count("ball.CollisionStay:wall"), 0);
  EXPECT_EQ(wall.GetComponent<BoxCollider>(), nullptr);
  // The hit may have slowed the ball, so its speed is set anew; 20 steps of 0.01 s at 10 then move
  // it 2 units, past the wall's far face at 3.25.
  ball.SetVelocity({10, 0, 0});
  Steps(20, 0.01f);
  EXPECT_GT(ball.Position().x, 3.5f);
}

TEST_F(ContactsTest, CallbacksMayDestroyDisableRelayerAndPushDuringTheReport) {
  Ground();
  std::vector<Rigidbody*> boxes;
  for (int i = 0; i < 6; ++i) {
    // Boxes 1.5 apart leave gaps of 0.5, so they touch the ground but not one another.
    boxes.push_back(&BodyBox("b" + std::to_string(i), {i * 1.5f, 0.5f, 0}));
    Log(boxes.back()->GetGameObject(), "b" + std::to_string(i));
  }
  GameObject& ground = *W().FindObject("ground");
  ContactLog& groundLog = Log(ground, "ground");
  groundLog.onCollision = [&](const Collision& c) {
    const std::string& name = c.gameObject->Name();
    if (name == "b0") Destroy(*c.gameObject);
    if (name == "b1") c.collider->SetEnabled(false);
    if (name == "b2") c.gameObject->SetLayer(12);
    if (name == "b3") c.rigidbody->AddForce({0, 50, 0}, ForceMode::Impulse);
    if (name == "b4") c.gameObject->SetActive(false);
    if (name == "b5") c.rigidbody->SetIsKinematic(true);
  };
  // b2 is still on layer 0 at its first contact, so it gets a report; the disabled pair applies
  // once the callback has moved it to layer 12.
  Physics().SetLayerCollision(12, 0, false);
  Steps(2);
  EXPECT_EQ(Count("ground.CollisionEnter:b0"), 1);
  journal.clear();
  Steps(10);
  // b0 is looked up by name since boxes[0] must not be used once its object is destroyed.
  EXPECT_EQ(W().FindObject("b0"), nullptr);
  EXPECT_EQ(Count("ground.CollisionStay:b1"), 0);
  EXPECT_EQ(Count("ground.CollisionStay:b2"), 0) << "layer 12 no longer collides with the ground";
  EXPECT_LT(boxes[2]->Position().y, 0.3f);
  EXPECT_GT(boxes[3]->Position().y, 1.0f);
  EXPECT_EQ(Count("ground.CollisionStay:b4"), 0);
  EXPECT_EQ(Count("ground.CollisionStay:b5"), 0) << "kinematic against static: no contacts";
  EXPECT_NEAR(boxes[5]->Position().y, 0.5f, 0.05f);
}

TEST_F(ContactsTest, SleepingBodyKeepsStayingInATriggerButItsCollisionsRest) {
  GameObject& ground = Ground();
  BoxCollider& volume = StaticBox("volume", {0, 0.5f, 0}, {3, 3, 3});
  volume.SetIsTrigger(true);
  Rigidbody& box = BodyBox("box", {0, 0.5f, 0});
  Log(volume.GetGameObject(), "volume");
  Log(ground, "ground");
  Steps(200);  // four seconds: it falls asleep after two
  EXPECT_TRUE(box.IsSleeping());
  journal.clear();
  Steps(5);
  EXPECT_EQ(Count("volume.TriggerStay:box"), 5);
  EXPECT_EQ(Count("volume.TriggerExit:box"), 0);
  EXPECT_EQ(Count("ground.CollisionStay:box"), 0) << "a sleeping pile reports nothing";
  // Waking resumes the old contact: the next step reports a stay and no new enter.
  box.WakeUp();
  Step();
  EXPECT_EQ(Count("ground.CollisionStay:box"), 1);
  EXPECT_EQ(Count("ground.CollisionEnter:box"), 0);
}

TEST_F(ContactsTest, LayerChangeOfABodyAndItsChildrenTakesEffectAtTheNextStep) {
  // A killed enemy: it and all its children, the inactive one too, go to the debris layer.
  Physics().SetLayerCollision(11, 8, false);
  GameObject& ground = StaticBox("ground", {0, -0.5f, 0}, {40, 1, 40}, 8).GetGameObject();
  Rigidbody& enemy = BodyBox("enemy", {0, 0.5f, 0});
  GameObject& hand = Object("hand", {0, 1.5f, 0}, 0, &enemy.GetTransform());
  hand.AddComponent<SphereCollider>().SetRadius(0.2f);
  GameObject& rifle = Object("rifle", {1, 0.25f, 0}, 0, &enemy.GetTransform());
  rifle.AddComponent<BoxCollider>().SetSize(Vec3(0.5f));
  rifle.SetActive(false);
  Log(ground, "ground");
  Steps(3);
  ASSERT_EQ(Count("ground.CollisionEnter:enemy"), 1);
  for (GameObject* go : {&enemy.GetGameObject(), &hand, &rifle}) go->SetLayer(11);
  // The downward ray meets the hand and the enemy's box; the inactive rifle is on layer 11 too but
  // gives no hit.
  EXPECT_EQ(Physics().RaycastAll({0, 5, 0}, {0, -1, 0}, 10, LayerMask::Of(11)).size(), 2u)
      << "queries at once";
  journal.clear();
  Steps(30);
  EXPECT_EQ(Count("ground.CollisionStay:enemy"), 0);
  EXPECT_LT(enemy.Position().y, -1);
  rifle.SetActive(true);
  // The rifle hangs 1 unit to the side, so the ray starts there relative to where the enemy has
  // fallen; its one hit shows that a layer set while inactive is kept.
  EXPECT_EQ(Physics()
                .RaycastAll(Vec3(1, 5, 0) + enemy.Position(), {0, -1, 0}, 10, LayerMask::Of(11))
                .size(),
            1u);
}

TEST_F(ContactsTest, ColliderMovedUnderAnotherBodyBelongsToIt) {
  Physics().SetGravity({0, 0, 0});
  Rigidbody& a = BodyBox("a", {0, 0, 0});
  Rigidbody& b = BodyBox("b", {10, 0, 0});
  GameObject& part = Object("part", {0, 2, 0}, 0, &a.GetTransform());
  auto& box = part.AddComponent<BoxCollider>();
  GameObject& loose = Object("loose", {10, 2, 0});
  auto& plank = loose.AddComponent<BoxCollider>();
  Step();
  EXPECT_EQ(box.AttachedRigidbody(), &a);
  EXPECT_EQ(plank.AttachedRigidbody(), nullptr);
  part.GetTransform().SetParent(&b.GetTransform());
  loose.GetTransform().SetParent(&a.GetTransform());
  Step();
  EXPECT_EQ(box.AttachedRigidbody(), &b);
  EXPECT_EQ(plank.AttachedRigidbody(), &a);
  // Equal weights at x = 0 and x = 10 balance at 5.
  EXPECT_NEAR(a.WorldCenterOfMass().x, 5, 1e-4f) << "the plank now weighs in a's centre of mass";
  Destroy(b);
  EXPECT_EQ(box.AttachedRigidbody(), nullptr) << "without its body the collider is static";
  Frame();
}

TEST_F(ContactsTest, CollisionBetweenTwoBodiesGivesEachTheOthersVelocity) {
  Physics().SetGravity({0, 0, 0});
  Rigidbody& a = BodyBox("a", {0, 0, 0});
  Rigidbody& b = BodyBox("b", {1.5f, 0, 0});
  a.SetVelocity({5, 0, 0});
  ContactLog& logB = Log(b.GetGameObject(), "b");
  // The faces are 0.5 apart and close at 5 units per second, which takes about ten steps of 0.01
  // s; the limit of 15 leaves room and keeps a missed contact from looping forever.
  for (int i = 0; i < 15 && logB.Count("CollisionEnter") == 0; ++i) Step(0.01f);
  ASSERT_EQ(logB.Count("CollisionEnter:a"), 1);
  EXPECT_EQ(logB.lastBody, &a);
  ASSERT_FALSE(logB.lastPoints.empty());
  EXPECT_NEAR(logB.lastPoints[0].normal.x, 1, 1e-3f) << "normals point into the receiving side";
}

}  // namespace
}  // namespace PhysicsTests

namespace PhysicsTests {
namespace {

// Physics is made on first use, which may be inside another system's hook.
class Spawner : public WorldSystem {
 public:
  explicit Spawner(World& world) : world_(world) {}
  int Priority() const override { return -10; }
  void PostUpdate() override {
    // The flag lets only the first frame spawn; without it three frames would leave three
    // colliders where the test expects one.
    if (done_) return;
    done_ = true;
    for (int i = 0; i < 3; ++i) world_.Get<Probe>();  // more systems made mid-loop
    world_.CreateObject("late").AddComponent<SphereCollider>();
  }
  struct Probe : WorldSystem {
    explicit Probe(World&) {}
  };
  struct Tail : WorldSystem {
    explicit Tail(World&) {}
    int Priority() const override { return 10; }
    void PostUpdate() override { ++calls; }
    int calls = 0;
  };

 private:
  World& world_;
  bool done_ = false;
};

TEST_F(ContactsTest, PhysicsMadeInsideAnotherSystemsHookJoinsTheFrame) {
  W().Get<Spawner>();
  auto& tail = W().Get<Spawner::Tail>();
  Frames(3);
  EXPECT_EQ(Physics().ColliderCount(), 1);
  // One call per frame: systems added during the loop of the first frame make Tail neither skip a
  // call nor get a second one.
  EXPECT_EQ(tail.calls, 3);
}

}  // namespace
}  // namespace PhysicsTests
