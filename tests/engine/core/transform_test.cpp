/*
 * Checks how transforms behave in a hierarchy: local and world poses converting into each other,
 * reparenting, paths and sibling order, and the stamps and watchers that report movement. Each
 * test builds its own tree through Make, which creates an object in the fixture's world and hands
 * back a reference to its transform. Vectors and rotations are compared with a tolerance because
 * they go through float maths. The stamp and watcher tests depend on the order of reads and moves:
 * a pose is read first, so that the move after it counts as a new one.
 */
#include <gtest/gtest.h>

#include "engine/core/transform.hpp"
#include "support/world_fixture.hpp"

using namespace Engine;

namespace {

class TransformTest : public TestSupport::WorldTest {
 protected:
  Transform& Make(const char* name, Transform* parent = nullptr) {
    return W().CreateObject(name, parent).GetTransform();
  }
};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// q and -q stand for the same rotation, so the absolute value of the dot product is compared with
// 1.
void ExpectSameRotation(Quat a, Quat b) {
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

TEST_F(TransformTest, WorldPoseComposesParentPositionRotationAndScale) {
  Transform& parent = Make("parent");
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalRotation(Euler(0, 90, 0));  // +z turns to +x
  parent.SetLocalScale({2, 2, 2});
  Transform& child = Make("child", &parent);
  child.SetLocalPosition({0, 0, 1});
  // The local (0, 0, 1) is scaled by 2 to (0, 0, 2), turned to (2, 0, 0) and then moved by (10, 0,
  // 0), which gives x = 12.
  ExpectNear(child.Position(), {12, 0, 0});
  ExpectNear(child.Forward(), {1, 0, 0});
  ExpectNear(child.LossyScale(), {2, 2, 2});
  ExpectNear(child.InverseTransformPoint(child.Position()), {0, 0, 0});
  ExpectNear(parent.TransformPoint({0, 0, 1}), child.Position());
  // Moving the parent moves the cached child pose with it.
  parent.SetPosition({0, 5, 0});
  ExpectNear(child.Position(), {2, 5, 0});
}

TEST_F(TransformTest, SettingTheWorldPoseUnderAParentWritesTheLocalOne) {
  Transform& parent = Make("parent");
  parent.SetPositionAndRotation({1, 2, 3}, Euler(0, 0, 90));
  Transform& child = Make("child", &parent);
  child.SetPosition({1, 2, 4});
  child.SetRotation(Euler(30, 0, 0));
  ExpectNear(child.Position(), {1, 2, 4});
  ExpectSameRotation(child.Rotation(), Euler(30, 0, 0));
  ExpectNear(child.LocalPosition(), parent.InverseTransformPoint({1, 2, 4}));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOneAsAsked) {
  Transform& a = Make("a");
  a.SetLocalPosition({5, 0, 0});
  a.SetLocalScale({2, 1, 1});
  Transform& b = Make("b");
  b.SetLocalPosition({0, 0, 3});
  for (bool stays : {true, false}) {
    Transform& t = Make("t");
    t.SetLocalPosition({1, 1, 1});
    t.SetParent(&a, stays);
    if (stays) {
      ExpectNear(t.Position(), {1, 1, 1});
      // Parent a sits at x = 5 with an x scale of 2, so world x = 1 becomes (1 - 5) / 2 = -2.
      ExpectNear(t.LocalPosition(), {-2, 1, 1});
    } else {
      ExpectNear(t.LocalPosition(), {1, 1, 1});
      // Here the local x = 1 is kept, and the world x follows as 5 + 2 * 1 = 7.
      ExpectNear(t.Position(), {7, 1, 1});
    }
    t.SetParent(&b, stays);
    EXPECT_EQ(t.Parent(), &b);
    EXPECT_EQ(a.ChildCount(), 0);
    t.SetParent(nullptr);
    EXPECT_EQ(t.Parent(), nullptr);
    EXPECT_EQ(W().Roots().back(), &t.GetGameObject());
  }
}

TEST_F(TransformTest, ACycleIsRefusedWithALoggedError) {
  ExpectErrors();
  Transform& a = Make("a");
  Transform& b = Make("b", &a);
  Transform& c = Make("c", &b);
  // c is a grandchild of a, so this would close the loop a, b, c, a; both existing links must stay
  // as they were.
  a.SetParent(&c);
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(c.Parent(), &b);
  EXPECT_TRUE(W().Log().Contains("SetParent refused"));
  a.SetParent(&a);
  EXPECT_EQ(a.Parent(), nullptr);
}

TEST_F(TransformTest, ChildrenFindPathsSiblingOrderAndRoot) {
  Transform& root = Make("Player");
  Transform& pivot = Make("Pivot", &root);
  Transform& foot = Make("Foot", &pivot);
  Transform& hand = Make("Hand", &pivot);
  // Find starts below the transform it is called on, while FindObject and Path include the name of
  // the root.
  EXPECT_EQ(root.Find("Pivot/Foot"), &foot);
  EXPECT_EQ(root.Find("Pivot/Nope"), nullptr);
  EXPECT_EQ(W().FindObject("Player/Pivot/Hand"), &hand.GetGameObject());
  EXPECT_EQ(foot.Path(), "Player/Pivot/Foot");
  EXPECT_EQ(&hand.Root(), &root);
  EXPECT_TRUE(hand.IsChildOf(root));
  EXPECT_FALSE(root.IsChildOf(hand));
  EXPECT_EQ(hand.SiblingIndex(), 1);
  hand.SetSiblingIndex(0);
  EXPECT_EQ(pivot.GetChild(0), &hand);
  EXPECT_EQ(foot.SiblingIndex(), 1);
  hand.SetSiblingIndex(99);  // clamped to the end
  EXPECT_EQ(pivot.GetChild(1), &hand);
}

TEST_F(TransformTest, AReadTransformsStampGrowsWhenAnAncestorMoves) {
  Transform& parent = Make("parent");
  Transform& child = Make("child", &parent);
  (void)child.Position();  // read, as physics reads before it compares stamps
  uint64_t before = child.ChangeStamp();
  parent.Translate({1, 0, 0});
  EXPECT_GT(child.ChangeStamp(), before);
  EXPECT_GE(Transform::LatestChangeStamp(), child.ChangeStamp());
}

struct CountingWatcher final : TransformWatcher {
  int moves = 0;
  void TransformMoved() override { ++moves; }
};

TEST_F(TransformTest, WatchersHearEachNewStampOfTheirTransformUntilTheyLetGo) {
  Transform& parent = Make("parent");
  Transform& child = Make("child", &parent);
  CountingWatcher onChild, alsoOnChild, onParent;
  onChild.Watch(child);
  alsoOnChild.Watch(child);
  onParent.Watch(parent);
  (void)child.Position();
  parent.Translate({1, 0, 0});
  EXPECT_EQ(onParent.moves, 1);
  EXPECT_EQ(onChild.moves, 1) << "an ancestor's move is the child's move";
  EXPECT_EQ(alsoOnChild.moves, 1);
  // The child has not been read since its parent moved, so this second move is folded into the one
  // already reported.
  child.SetLocalPosition({0, 1, 0});
  EXPECT_EQ(onChild.moves, 1) << "not read since: no new stamp, nothing to tell";
  (void)child.Position();
  alsoOnChild.Unwatch();
  child.SetLocalPosition({0, 2, 0});
  // Only the watcher still linked counts this move; letting one go must leave the other on the
  // same transform in place.
  EXPECT_EQ(onChild.moves, 2);
  EXPECT_EQ(alsoOnChild.moves, 1);
  EXPECT_EQ(onParent.moves, 1);
}

TEST_F(TransformTest, AWatcherOutlivesItsTransformSafely) {
  CountingWatcher watcher;
  {
    GameObject& go = W().CreateObject("gone");
    watcher.Watch(go.GetTransform());
    // A frame runs after Destroy so that the object is gone before the watcher lets go.
    W().Destroy(go);
    W().Frame();
  }
  watcher.Unwatch();  // the transform is gone: nothing to unlink from
  Transform& other = Make("other");
  watcher.Watch(other);
  (void)other.Position();
  other.SetPosition({1, 0, 0});
  EXPECT_EQ(watcher.moves, 1);
}

TEST_F(TransformTest, LookAtTurnsForwardTowardsThePoint) {
  Transform& t = Make("t");
  t.SetPosition({1, 0, 1});
  t.LookAt({1, 0, 5});
  ExpectNear(t.Forward(), {0, 0, 1});
  t.LookAt({4, 0, 1});
  ExpectNear(t.Forward(), {1, 0, 0});
  ExpectNear(t.Up(), {0, 1, 0});
}

}  // namespace
