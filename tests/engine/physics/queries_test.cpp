/*
 * Checks raycasts and sphere overlaps against colliders placed by the physics fixture: which ones
 * are hit, in what order, and how soon a change shows. Names turns hits or found colliders into
 * object names, so that an expectation reads as an ordered list. Rays report hits by distance and
 * then by id, overlaps by id alone, which in these scenes is the order of creation. Several tests
 * change a transform, layer or component and query again without a step in between, since a query
 * has to bring itself up to date first.
 */
#include <gmock/gmock.h>

#include <string>

#include "engine/physics/physics_fixture.hpp"

namespace PhysicsTests {
namespace {

class QueriesTest : public PhysicsTest {
 protected:
  std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit& h : hits) out.push_back(h.collider->GetGameObject().Name());
    return out;
  }
  std::vector<std::string> Names(const std::vector<Ref<Collider>>& found) {
    std::vector<std::string> out;
    for (const Ref<Collider>& c : found) out.push_back(c->GetGameObject().Name());
    return out;
  }
};

using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(QueriesTest, RaycastAllOrdersByDistanceThenIdAndFiltersByLayer) {
  // Created far to near, so that creation order is not distance order; "twinB" and "twinA"
  // share a face distance; the trigger counts as a hit.
  StaticBox("far", {0, 0, 9}, Vec3(1), 8);
  // With half extents of 0.5 and offsets of 0.2, both twins cross the ray and show it a face at z
  // = 5.5. twinB is created first and so comes first, although its name sorts later.
  StaticBox("twinB", {0, 0.2f, 6}, Vec3(1), 8);
  StaticBox("twinA", {0, -0.2f, 6}, Vec3(1), 8);
  BoxCollider& trigger = StaticBox("trigger", {0, 0, 3}, Vec3(1), 9);
  trigger.SetIsTrigger(true);
  Rigidbody& body = BodyBox("body", {0, 0, 4.5f}, 8, true);
  StaticBox("otherLayer", {0, 0, 2}, Vec3(1), 10);

  auto all = Physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 20, LayerMask::Of(8) | LayerMask::Of(9));
  // The near faces lie at 2.5, 4, 5.5, 5.5 and 8.5; otherLayer at 1.5 is nearer still but not in
  // the mask.
  EXPECT_THAT(Names(all), ElementsAre("trigger", "body", "twinB", "twinA", "far"));
  ASSERT_EQ(all.size(), 5u);
  EXPECT_NEAR(all[0].distance, 2.5f, 1e-3f);
  EXPECT_NEAR(all[0].point.z, 2.5f, 1e-3f);
  EXPECT_NEAR(all[0].normal.z, -1, 1e-3f);
  EXPECT_EQ(all[1].rigidbody.Get(), &body);
  EXPECT_FALSE(all[0].rigidbody);
  EXPECT_NEAR(all[2].distance, all[3].distance, 1e-5f);

  EXPECT_THAT(Names(Physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 20, LayerMask::Of(10))),
              ElementsAre("otherLayer"));
  // The ray ends at 3.9, just short of the face of body at 4.
  EXPECT_THAT(Names(Physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 3.9f, LayerMask::All())),
              ElementsAre("otherLayer", "trigger"));
  EXPECT_THAT(Physics().RaycastAll({0, 0, 0}, {0, 0, 0}, 20), IsEmpty())
      << "a zero direction hits nothing";
  EXPECT_THAT(Physics().RaycastAll({0, 0, 0}, {0, 0, -1}, 20), IsEmpty());

  RaycastHit first;
  // The direction has length 5, yet the result is the nearest face on layer 8.
  ASSERT_TRUE(Physics().Raycast({0, 0, 0}, {0, 0, 5}, first, 20, LayerMask::Of(8)));
  EXPECT_EQ(first.collider->GetGameObject().Name(), "body");
  EXPECT_FALSE(Physics().Raycast({0, 0, 0}, {0, 0, 1}, first, 1.4f, LayerMask::Of(8)));
}

TEST_F(QueriesTest, EveryChildColliderOfABodyIsHitWithItsOwnLayer) {
  GameObject& root = Object("root", {0, 0, 5}, 8);
  root.AddComponent<Rigidbody>().SetIsKinematic(true);
  root.AddComponent<BoxCollider>();
  GameObject& arm = Object("arm", {0, 0, 7}, 11, &root.GetTransform());
  arm.AddComponent<BoxCollider>();
  auto hits = Physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 20, LayerMask::All());
  EXPECT_THAT(Names(hits), ElementsAre("root", "arm"));
  // The arm has no Rigidbody of its own, so its collider belongs to the body of its parent.
  EXPECT_EQ(hits[1].rigidbody.Get(), root.GetComponent<Rigidbody>());
  EXPECT_THAT(Names(Physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 20, LayerMask::Of(11))),
              ElementsAre("arm"));
  // A layer change is seen by the next query at once.
  arm.SetLayer(12);
  EXPECT_THAT(Physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 20, LayerMask::Of(11)), IsEmpty());
}

TEST_F(QueriesTest, OverlapSphereIsExactForEachShapeAndOrderedById) {
  StaticBox("box", {0, 0, 0}, Vec3(2), 8);  // corner at (1, 1, 1)
  GameObject& ballObject = Object("ball", {5, 0, 0}, 8);
  ballObject.AddComponent<SphereCollider>().SetRadius(1);
  GameObject& pillObject = Object("pill", {-5, 0, 0}, 8);
  auto& pill = pillObject.AddComponent<CapsuleCollider>();
  pill.SetRadius(0.5f);
  pill.SetHeight(3);
  // Direction 2 is the z axis. Height 3 includes both caps, so the pill reaches 1.5 from its
  // centre along z and 0.5 to the side.
  pill.SetDirection(2);
  BoxCollider& trigger = StaticBox("trigger", {0, 5, 0}, Vec3(1), 9);
  trigger.SetIsTrigger(true);

  struct Case {
    Vec3 center;
    float radius;
    std::vector<std::string> expected;
  };
  // Radii are chosen just above and below the true gap. The ball's surface is 6.5 - 5 - 1 = 0.5
  // from its probe, the pill's cap 1.7 - 1.5 = 0.2 and its side 0.8 - 0.5 = 0.3. Expected names
  // stand in creation order, whatever the distance.
  std::vector<Case> cases = {
      {{1.5f, 1.5f, 1.5f}, 0.8f, {}},       // inside the box's bounds test, outside the corner
      {{1.5f, 1.5f, 1.5f}, 0.9f, {"box"}},  // sqrt(0.75) = 0.866 from the corner
      {{0, 0, 0}, 0.1f, {"box"}},           // inside the box
      {{6.5f, 0, 0}, 0.49f, {}},
      {{6.5f, 0, 0}, 0.51f, {"ball"}},
      {{-5, 0, 1.7f}, 0.21f, {"pill"}},  // past the cap along its axis (z)
      {{-5, 0, 1.7f}, 0.19f, {}},
      {{-5, 0.8f, 0}, 0.29f, {}},
      {{2.5f, 0, 0}, 3, {"box", "ball"}},
      {{0, 3, 0}, 3, {"box", "trigger"}},
      {{0, 0, 0}, 100, {"box", "ball", "pill", "trigger"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Names(Physics().OverlapSphere(c.center, c.radius, LayerMask::All())), c.expected)
        << "sphere at " << c.center.x << "," << c.center.y << "," << c.center.z << " r "
        << c.radius;
  }
  EXPECT_THAT(Names(Physics().OverlapSphere({0, 0, 0}, 100, LayerMask::Of(9))),
              ElementsAre("trigger"));
}

TEST_F(QueriesTest, TransformsSetByCodeAreSeenByTheNextQuery) {
  BoxCollider& crate = StaticBox("crate", {0, 0, 5}, Vec3(1));
  Rigidbody& body = BodyBox("body", {0, 0, 10});
  body.SetUseGravity(false);
  Rigidbody& kinematic = BodyBox("kinematic", {0, 0, 15}, 0, true);
  // One step first, so that the moves below change bodies the simulation already holds.
  Step();
  ASSERT_EQ(Physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 20).size(), 3u);

  // A teleport, a level sliding in under a parent, an enemy moved by its transform.
  crate.GetTransform().SetPosition({0, 10, 5});
  body.GetTransform().SetPosition({3, 0, 10});
  GameObject& level = Object("level", {0, 0, 0});
  kinematic.GetTransform().SetParent(&level.GetTransform());
  // SetParent kept the world pose at z = 15, so moving the level by 30 carries the body to z = 45.
  level.GetTransform().SetPosition({0, 0, 30});
  EXPECT_THAT(Names(Physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 20)), IsEmpty());
  EXPECT_THAT(Names(Physics().OverlapSphere({0, 10, 5}, 0.1f)), ElementsAre("crate"));
  EXPECT_THAT(Names(Physics().OverlapSphere({3, 0, 10}, 0.1f)), ElementsAre("body"));
  EXPECT_THAT(Names(Physics().OverlapSphere({0, 0, 45}, 0.1f)), ElementsAre("kinematic"));

  // And the step starts from there.
  Step();
  // Without gravity or velocity the body stays at x = 3; a step that started from the old pose
  // would put it back at 0.
  EXPECT_NEAR(body.Position().x, 3, 1e-4f);
  EXPECT_NEAR(kinematic.GetTransform().Position().z, 45, 1e-4f);
  EXPECT_THAT(Names(Physics().OverlapSphere({0, 0, 45}, 0.1f)), ElementsAre("kinematic"));
}

TEST_F(QueriesTest, EachMoveBetweenQueriesOfOneFrameIsSeen) {
  // Many queries in one frame, each after a few moves: every sync sees what moved since the
  // one before, however little that is.
  std::vector<BoxCollider*> crates;
  for (int i = 0; i < 4; ++i)
    crates.push_back(&StaticBox("crate" + std::to_string(i), {i * 3.0f, 0, 5}, Vec3(1)));
  Rigidbody& carrier = BodyBox("carrier", {0, 0, 20}, 0, true);
  GameObject& sensor = Object("sensor", {0, 0, 20}, 0, &carrier.GetTransform());
  auto& trigger = sensor.AddComponent<SphereCollider>();
  trigger.SetIsTrigger(true);
  Step();
  auto at = [&](Vec3 p) { return Names(Physics().OverlapSphere(p, 0.1f)); };
  for (int i = 0; i < 4; ++i) {
    // One crate moves per pass, so the queries have a single fresh move to pick up while the other
    // crates stay still.
    crates[static_cast<size_t>(i)]->GetTransform().SetPosition({i * 3.0f, 10, 5});
    EXPECT_THAT(at({i * 3.0f, 10, 5}), ElementsAre("crate" + std::to_string(i)));
    EXPECT_THAT(at({i * 3.0f, 0, 5}), IsEmpty());
  }
  // A kinematic body moved by its transform carries its trigger child along for queries.
  carrier.GetTransform().SetPosition({0, 0, 40});
  EXPECT_THAT(at({0, 0, 40}), ElementsAre("carrier", "sensor"));
  // One moved and then gone before the next query.
  crates[0]->GetTransform().SetPosition({0, 20, 5});
  // The collider goes while its move has not yet been seen by a query, and must not turn up at the
  // new place.
  Destroy(*crates[0]);
  EXPECT_THAT(at({0, 20, 5}), IsEmpty());
  EXPECT_THAT(at({3, 10, 5}), ElementsAre("crate1"));
  Step();
  EXPECT_THAT(at({0, 0, 40}), ElementsAre("carrier", "sensor"));
}

TEST_F(QueriesTest, CollidersAddedOrRemovedAreSeenAtOnce) {
  BoxCollider& box = StaticBox("box", {0, 0, 3}, Vec3(1));
  EXPECT_EQ(Physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 10).size(), 1u);
  Destroy(box);
  EXPECT_THAT(Physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 10), IsEmpty())
      << "a destroyed collider leaves at once";
  GameObject& other = Object("other", {0, 0, 4});
  other.AddComponent<SphereCollider>();
  EXPECT_THAT(Names(Physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 10)), ElementsAre("other"));
  // An inactive object leaves the queries just as a destroyed collider does.
  other.SetActive(false);
  EXPECT_THAT(Physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 10), IsEmpty());
  // Runs a whole frame with one collider destroyed and another inactive; getting through it is the
  // check.
  Frame();
}

}  // namespace
}  // namespace PhysicsTests
