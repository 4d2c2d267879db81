/*
 * Pins down when the world calls a behaviour's hooks and when objects really disappear. Most tests
 * attach recorders that write to the fixture's journal, act on the world, run frames and compare
 * the journal with an exact sequence. Waking happens inside the call that adds or activates, while
 * Start and the updates wait for a frame, so many tests clear the journal between the two phases.
 */
#include <gmock/gmock.h>

#include "engine/core/recorder.hpp"
#include "support/world_fixture.hpp"

using namespace Engine;
using testing::ElementsAre;
using TestSupport::Recorder;

namespace {

class LifecycleTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    W().Time().SetFixedDeltaTime(10.0f);  // no physics steps unless a test asks for them
  }
  // Each recorder holds a reference to this one vector, so entries from different objects land in
  // true call order.
  std::vector<std::string> journal;
  Recorder& Add(GameObject& go, const std::string& label) {
    return go.AddComponent<Recorder>(journal, label);
  }
};

TEST_F(LifecycleTest, FrameRunsCallbacksInDocumentedOrder) {
  // Undoes the fixture's long step so that the frame contains a fixed step, seen below as the
  // single FixedUpdate.
  W().Time().SetFixedDeltaTime(1.0f / 60.0f);
  Add(W().CreateObject("a"), "a");
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
  journal.clear();
  Frame();
  EXPECT_THAT(journal, ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeFirstUpdateEvenWhenAddedDuringUpdate) {
  // A local struct cannot reach the fixture's members, so the test must hand over the journal
  // before the first frame; Update uses the pointer unchecked.
  struct Spawner : Behaviour {
    std::vector<std::string>* journal;
    bool spawned = false;
    void Update() override {
      if (spawned) return;
      // Set before adding, and kept, so that later frames do not add another recorder.
      spawned = true;
      GetGameObject().AddComponent<Recorder>(*journal, "late");
    }
  };
  auto& spawner = W().CreateObject("s").AddComponent<Spawner>();
  spawner.journal = &journal;
  W().Time().SetFixedDeltaTime(1.0f / 60.0f);
  Frame();
  // A component added during Update wakes at once, but its Start and first updates belong to the
  // next frame.
  EXPECT_THAT(journal, ElementsAre("late.Awake", "late.OnEnable"));
  journal.clear();
  Frame();
  EXPECT_THAT(journal,
              ElementsAre("late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivation) {
  GameObject& parent = W().CreateObject("parent");
  parent.SetActive(false);
  GameObject& child = W().CreateObject("child", &parent.GetTransform());
  // The child's own flag is on, yet the inactive parent holds back even Awake until it is
  // activated.
  Add(child, "c");
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(child.ActiveInHierarchy());
  Frame();
  EXPECT_TRUE(journal.empty());
  parent.SetActive(true);
  EXPECT_THAT(journal, ElementsAre("c.Awake", "c.OnEnable"));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesSubtreeAndReactivationDoesNotRestart) {
  GameObject& parent = W().CreateObject("parent");
  GameObject& child = W().CreateObject("child", &parent.GetTransform());
  Add(child, "c");
  Frame();
  journal.clear();
  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  Frame();
  parent.SetActive(true);
  Frame(1.0 / 120.0);
  // The frame run while inactive leaves no entry, and Start is missing after reactivation because
  // it already ran in the first frame.
  EXPECT_THAT(journal, ElementsAre("c.OnDisable", "c.OnEnable", "c.Update", "c.LateUpdate"));
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButIsNotUpdated) {
  GameObject& go = W().CreateObject("go");
  // Inside a batch waking is held back, so the recorder is already disabled when EndBatch wakes
  // it. Without the batch, adding it would run OnEnable at once.
  W().BeginBatch();
  Recorder& r = Add(go, "r");
  r.SetEnabled(false);
  W().EndBatch();
  EXPECT_THAT(journal, ElementsAre("r.Awake"));
  Frame();
  EXPECT_THAT(journal, ElementsAre("r.Awake"));
  r.SetEnabled(true);
  Frame(1.0 / 120.0);
  // Start is not lost while disabled; it runs in the first frame after enabling.
  EXPECT_THAT(journal, ElementsAre("r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"));
}

TEST_F(LifecycleTest, DestructionIsDeferredAndRunsChildrenBeforeParents) {
  GameObject& parent = W().CreateObject("parent");
  GameObject& child = W().CreateObject("child", &parent.GetTransform());
  Add(parent, "p");
  Add(child, "c");
  Frame();
  journal.clear();
  Ref<GameObject> parentRef(parent), childRef(child);
  W().Destroy(parent);
  EXPECT_TRUE(parentRef);  // still present until the frame ends
  EXPECT_TRUE(parent.IsMarkedForDestroy());
  Frame(1.0 / 120.0);
  // A marked object still gets its updates for the frame, parent before child. Teardown then runs
  // the other way, and destroying the parent takes the child along.
  EXPECT_THAT(journal, ElementsAre("p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate",
                                   "c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(W().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingATransformDestroysItsObject) {
  // Both routes, the world's method and the free function, must treat the Transform as standing
  // for its object.
  for (bool throughWorld : {true, false}) {
    GameObject& go = W().CreateObject("go");
    GameObject& child = W().CreateObject("child", &go.GetTransform());
    Ref<GameObject> ref(go), childRef(child);
    if (throughWorld)
      W().Destroy(go.GetTransform());
    else
      Engine::Destroy(go.GetTransform());
    EXPECT_TRUE(go.IsMarkedForDestroy());
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
  }
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  GameObject& go = W().CreateObject("go");
  Ref<GameObject> ref(go);
  W().Destroy(go, 0.5f);
  // The delay is 0.5 s: the object is present after 0.45 s and gone after 0.55 s.
  RunFor(0.45);
  EXPECT_TRUE(ref);
  RunFor(0.1);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, RefsOfDestroyedTargetsReadAbsentAndCompareEqual) {
  GameObject& a = W().CreateObject("a");
  GameObject& b = W().CreateObject("b");
  Ref<GameObject> ra(a), rb(b), none;
  EXPECT_NE(ra, rb);
  EXPECT_EQ(none, Ref<GameObject>(nullptr));
  W().Destroy(a);
  W().Destroy(b);
  Frame();
  EXPECT_FALSE(ra);
  // Refs to two different objects were unequal while both lived; once both targets are gone they
  // equal each other and an empty ref.
  EXPECT_EQ(ra, rb);
  EXPECT_EQ(ra, none);
  // A new object in the freed slot does not revive the old ref.
  GameObject& c = W().CreateObject("c");
  EXPECT_FALSE(ra);
  EXPECT_NE(Ref<GameObject>(c), ra);
}

TEST_F(LifecycleTest, BadDestroysAreHarmless) {
  struct SelfDestroyer : Behaviour {
    int updates = 0;
    void Update() override {
      ++updates;
      // Marks the object twice and then one of its components, all in one update; the repeats must
      // change nothing.
      Engine::Destroy(GetGameObject());
      Engine::Destroy(GetGameObject());
      Engine::Destroy(*this);
    }
  };
  struct OthersDestroyer : Behaviour {
    std::vector<Ref<GameObject>> victims;
    void Update() override {
      for (auto& v : victims)
        if (v) Engine::Destroy(*v);
    }
  };
  // Seven objects exist in all: this one, the killer and five victims. Only the killer may remain.
  auto& self = W().CreateObject("self").AddComponent<SelfDestroyer>();
  auto& killer = W().CreateObject("killer").AddComponent<OthersDestroyer>();
  for (int i = 0; i < 5; ++i) killer.victims.emplace_back(W().CreateObject("victim"));
  Ref<SelfDestroyer> selfRef(self);
  Frame();
  // In this second frame the victims' refs read absent, so the killer's check skips them instead
  // of dereferencing.
  Frame();
  EXPECT_FALSE(selfRef);
  EXPECT_EQ(W().ObjectCount(), 1u);
}

TEST_F(LifecycleTest, ComponentLookupsFindSubclassesInHierarchyOrder) {
  struct Base : Behaviour {};
  struct Derived : Base {};
  GameObject& root = W().CreateObject("root");
  GameObject& a = W().CreateObject("a", &root.GetTransform());
  GameObject& a1 = W().CreateObject("a1", &a.GetTransform());
  GameObject& b = W().CreateObject("b", &root.GetTransform());
  auto& inA1 = a1.AddComponent<Derived>();
  auto& inB = b.AddComponent<Base>();
  // The search goes depth first: `a1` lies below `a`, so its component comes before the one on
  // `b`, although `b` is nearer the root.
  EXPECT_EQ(root.GetComponentInChildren<Base>(), &inA1);
  EXPECT_EQ(root.GetComponentsInChildren<Base>(), (std::vector<Base*>{&inA1, &inB}));
  // The search upwards begins with the object itself.
  EXPECT_EQ(a1.GetComponentInParent<Derived>(), &inA1);
  a.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Base>(), &inB);
  EXPECT_EQ(root.GetComponentInChildren<Base>(true), &inA1);
  EXPECT_EQ(W().FindFirstActive<Base>(), &inB);
  EXPECT_EQ(root.GetComponent<Transform>(), &root.GetTransform());
  // The first call adds a component to the root; the second must return that same one.
  Base& added = root.GetOrAddComponent<Base>();
  EXPECT_EQ(&added, root.GetComponent<Base>());
  EXPECT_EQ(&root.GetOrAddComponent<Base>(), &added);
}

TEST_F(LifecycleTest, InstantiateWakesTheWholeTreeInHierarchyOrder) {
  // The builder runs with waking held back, so the journal is still empty at its end. Only then
  // does the tree wake from the root down, and the hidden object stays silent, without even an
  // Awake.
  FunctionTemplate tmpl([this](World& w, Transform* parent) -> GameObject& {
    GameObject& root = w.CreateObject("root", parent);
    Add(root, "root");
    GameObject& hidden = w.CreateObject("hidden", &root.GetTransform());
    hidden.SetActive(false);
    Add(hidden, "hidden");
    Add(w.CreateObject("child", &root.GetTransform()), "child");
    EXPECT_TRUE(journal.empty());
    return root;
  });
  GameObject& holder = W().CreateObject("holder");
  holder.GetTransform().SetPosition({10, 0, 0});
  GameObject& copy = Instantiate(tmpl, {1, 2, 3}, Euler(0, 90, 0), &holder.GetTransform());
  EXPECT_THAT(journal, ElementsAre("root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"));
  EXPECT_EQ(copy.GetTransform().Parent(), &holder.GetTransform());
  EXPECT_NEAR(copy.GetTransform().Position().x, 1, 1e-5);
  // The given position is in world space: with the holder at x = 10, world x = 1 becomes local 1 -
  // 10 = -9.
  EXPECT_NEAR(copy.GetTransform().LocalPosition().x, -9, 1e-5);
  EXPECT_NEAR(Yaw(copy.GetTransform().Rotation()), 90, 1e-3);
}

}  // namespace
