/*
 * Checks the world's type look-ups, which answer from kept sets, against a plain walk of the
 * object tree. A seeded random run changes the tree step by step and compares both answers, order
 * included, after each step. Two smaller tests then pin down hierarchy order and the treatment of
 * inactive, disabled and destroyed components by hand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/world_fixture.hpp"

using namespace Engine;

namespace {

struct Base : Behaviour {};
struct Derived : Base {};
struct Other : Component {};

class FindTest : public TestSupport::WorldTest {
 protected:
  /// What the look-ups answered before the world kept sets: a walk of the tree.
  template <class T>
  std::vector<T*> Walk() {
    std::vector<T*> out;
    for (GameObject* root : W().Roots())
      for (T* t : root->GetComponentsInChildren<T>(false)) out.push_back(t);
    return out;
  }
  // Compares whole vectors, so a right set in the wrong order fails too. The first active
  // component must be the walk's front, or null when the walk is empty.
  template <class T>
  void ExpectSameAsWalk(int step) {
    std::vector<T*> walked = Walk<T>();
    EXPECT_EQ(W().FindAll<T>(), walked) << "after step " << step;
    EXPECT_EQ(W().FindFirstActive<T>(), walked.empty() ? nullptr : walked.front())
        << "after step " << step;
  }
};

TEST_F(FindTest, SetsMatchTheTreeWalkThroughActivationReparentingAndDestruction) {
  ExpectSameAsWalk<Base>(-1);  // a set made before any object exists
  std::vector<Ref<GameObject>> objects;
  // A fixed seed makes each run take the same steps, so a failing step number can be reproduced.
  // The unsigned multiplication wraps by design, and the shift drops the low bits, which repeat
  // with short periods in such a generator.
  uint32_t state = 12345;
  auto next = [&](uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  // Drops refs to destroyed objects before choosing, so the result is live or null. Two picks in
  // one step may return the same object.
  auto pick = [&]() -> GameObject* {
    std::erase_if(objects, [](const Ref<GameObject>& r) { return !r; });
    return objects.empty() ? nullptr : objects[next(static_cast<uint32_t>(objects.size()))].Get();
  };
  for (int step = 0; step < 600; ++step) {
    GameObject* a = pick();
    GameObject* b = pick();
    switch (next(9)) {
      case 0:
        objects.emplace_back(W().CreateObject("root"));
        break;
      case 1:
        if (a) objects.emplace_back(W().CreateObject("child", &a->GetTransform()));
        break;
      case 2:
        if (a) {
          uint32_t kind = next(3);
          if (kind == 0)
            a->AddComponent<Base>();
          else if (kind == 1)
            a->AddComponent<Derived>();
          else
            a->AddComponent<Other>();
        }
        break;
      case 3:
        if (a) a->SetActive(!a->ActiveSelf());
        break;
      case 4:
        // Skips a move that would put an object below its own descendant and close a cycle. One
        // move in four makes the object a root instead.
        if (a && b && !b->GetTransform().IsChildOf(a->GetTransform()))
          a->GetTransform().SetParent(next(4) == 0 ? nullptr : &b->GetTransform());
        break;
      case 5:
        if (a) a->GetTransform().SetSiblingIndex(static_cast<int>(next(4)));
        break;
      case 6:
        if (a && next(3) == 0) W().Destroy(*a);
        break;
      case 7:
        // The size test spares an object that has only its Transform, since destroying that would
        // destroy the whole object.
        if (a && a->Components().size() > 1) W().Destroy(*a->Components().back());
        break;
      default:
        Frame();
        break;
    }
    if (step == 300) ExpectSameAsWalk<Other>(step);  // a set made late, from the live tree
    ExpectSameAsWalk<Base>(step);
    ExpectSameAsWalk<Derived>(step);
    if (step > 300) ExpectSameAsWalk<Other>(step);
    // Stops at the first mismatch, as later steps would mostly repeat it.
    if (HasFailure()) return;
  }
  // Carries out destroys still pending from the last steps before the final comparison.
  Frame();
  ExpectSameAsWalk<Base>(600);
  ExpectSameAsWalk<Transform>(600);
}

TEST_F(FindTest, ABaseTypeFindsItsSubclassesInHierarchyOrder) {
  GameObject& first = W().CreateObject("first");
  GameObject& second = W().CreateObject("second");
  Derived& late = second.AddComponent<Derived>();
  GameObject& child = W().CreateObject("child", &first.GetTransform());
  Base& deep = child.AddComponent<Base>();
  Derived& own = first.AddComponent<Derived>();
  // Order follows the tree, not creation: `late` was added first but sits under the second root,
  // so it comes last.
  EXPECT_EQ(W().FindAll<Base>(), (std::vector<Base*>{&own, &deep, &late}));
  EXPECT_EQ(W().FindAll<Derived>(), (std::vector<Derived*>{&own, &late}));
  second.GetTransform().SetSiblingIndex(0);  // a root's sibling index does not move it
  first.GetTransform().SetParent(&second.GetTransform());
  EXPECT_EQ(W().FindAll<Base>(), (std::vector<Base*>{&late, &own, &deep}));
  EXPECT_EQ(W().FindFirstActive<Derived>(), &late);
}

TEST_F(FindTest, InactiveObjectsAreLeftOutUnlessAsked) {
  GameObject& parent = W().CreateObject("parent");
  GameObject& child = W().CreateObject("child", &parent.GetTransform());
  Base& base = child.AddComponent<Base>();
  base.SetEnabled(false);  // a disabled behaviour on an active object still counts
  EXPECT_EQ(W().FindFirstActive<Base>(), &base);
  parent.SetActive(false);
  EXPECT_EQ(W().FindFirstActive<Base>(), nullptr);
  EXPECT_EQ(W().FindAll<Base>(true), (std::vector<Base*>{&base}));
  parent.SetActive(true);
  EXPECT_EQ(W().FindAll<Base>(), (std::vector<Base*>{&base}));
  W().Destroy(base);
  EXPECT_EQ(W().FindFirstActive<Base>(), &base);  // present until the frame's end
  Frame();
  EXPECT_EQ(W().FindFirstActive<Base>(), nullptr);
}

}  // namespace
