/*
 * Checks that pooled objects are handed out, taken back and reused without work from an earlier
 * use running on in a later one. The template's root carries a component that counts its callbacks
 * and tests, whenever its routine or scheduled call fires, whether the life that started it is
 * still the current one. Single tests cover placement, capacity, recycling, delayed returns and
 * destruction. The last one mixes these at random and compares the pools' counts with the objects
 * found in the world. The call counters are static, so the fixture resets them before each test.
 */
#include "engine/pool/object_pool.hpp"

#include <gmock/gmock.h>

#include "engine/core/asset.hpp"
#include "engine/core/transform.hpp"
#include "support/world_fixture.hpp"

using namespace Engine;

namespace {

// An instance that keeps routines and scheduled calls running and checks, whenever one of them
// fires, that it fires in the life that started it.
struct Life : Behaviour {
  static inline int staleCalls = 0;
  static inline int liveCalls = 0;
  // Counted per instance: awakes stays at 1 however often the object is reused, while enables
  // grows with each handout and so doubles as the number of the current life.
  int awakes = 0, enables = 0, disables = 0;

  void Awake() override { ++awakes; }
  void OnEnable() override {
    ++enables;
    // Copied into the routine and the call, so each keeps the number of its own life after enables
    // has moved on.
    int life = enables;
    // The random delay lets a routine or call still be pending when the instance goes back or is
    // handed out again.
    float delay = GetWorld().Random().Range(0.0f, 0.1f);
    StartRoutine(Watch(*this, life, delay));
    Invoke(
        "check", [this, life] { Check(life); }, delay);
  }
  void OnDisable() override { ++disables; }
  void Check(int life) {
    // A call from life 1 that fires after a respawn finds enables at 2 and counts as stale, even
    // though the object is active again.
    bool fresh = life == enables && GetGameObject().ActiveInHierarchy() &&
                 !GetComponent<PooledObject>()->InPool();
    ++(fresh ? liveCalls : staleCalls);
  }
  // Static with its values passed as parameters, because a coroutine keeps copies of those in its
  // own frame after OnEnable has returned. Only self is a reference, so the routine must stop
  // before the object is destroyed.
  static Routine Watch(Life& self, int life, float delay) {
    co_await WaitSeconds(delay);
    // Never ends by itself, so a routine that survived a despawn would be counted again in every
    // later frame.
    for (;;) {
      self.Check(life);
      co_await NextFrame{};
    }
  }
};

// Never added by the template, so a typed spawn that asks for it has to return null.
struct Missing : Behaviour {};

class ObjectPoolTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Life::staleCalls = Life::liveCalls = 0;
  }
  const Template& MakeTemplate(std::string name) {
    return W().Assets().Create<FunctionTemplate>(
        std::move(name), [](World& w, Transform* parent) -> GameObject& {
          GameObject& root = w.CreateObject("effect", parent);
          root.AddComponent<Life>();
          w.CreateObject("sparks", &root.GetTransform());
          return root;
        });
  }
  ObjectPool& Pools() { return W().Get<ObjectPool>(); }
  // For spawns that must succeed, as the result is dereferenced. Tests that expect null call
  // Pools().Spawn directly.
  GameObject& Spawn(const Template& t, Vec3 p = Vec3(0), Transform* parent = nullptr) {
    GameObject* go = Pools().Spawn(t, p, kIdentity, parent);
    EXPECT_NE(go, nullptr);
    return *go;
  }
  static Life& LifeOf(GameObject& go) { return *go.GetComponent<Life>(); }
};

TEST_F(ObjectPoolTest, DespawnedInstanceWaitsInactiveUnderThePoolAndComesBackWhereAsked) {
  const Template& effect = MakeTemplate("effect");
  EXPECT_EQ(Pools().FindPool(effect), nullptr);
  GameObject* first = Pools().Spawn(effect, Vec3(1, 2, 3), Euler(0, 90, 0));
  ASSERT_NE(first, nullptr);
  Pool* pool = Pools().FindPool(effect);
  ASSERT_NE(pool, nullptr);
  EXPECT_TRUE(first->ActiveInHierarchy());
  EXPECT_EQ(first->GetTransform().Parent(), nullptr);
  EXPECT_NEAR(glm::distance(first->GetTransform().Position(), Vec3(1, 2, 3)), 0, 1e-5);
  EXPECT_NEAR(Yaw(first->GetTransform().Rotation()), 90, 1e-3);
  EXPECT_EQ(LifeOf(*first).awakes, 1);

  Pools().Despawn(*first);
  EXPECT_FALSE(first->ActiveSelf());
  ASSERT_NE(first->GetTransform().Parent(), nullptr);
  EXPECT_THAT(first->GetTransform().Parent()->Path(),
              testing::StartsWith("ObjectPool/Pool effect"));
  EXPECT_EQ(LifeOf(*first).disables, 1);
  EXPECT_TRUE(first->GetComponent<PooledObject>()->InPool());
  Pools().Despawn(*first);  // already back: nothing happens
  EXPECT_EQ(LifeOf(*first).disables, 1);
  EXPECT_EQ(pool->WaitingCount(), 1);
  // Well past the longest delay of 0.1 s, so anything that survived the despawn would have fired
  // by now.
  RunFor(0.5);
  EXPECT_EQ(Life::liveCalls + Life::staleCalls, 0);  // its routine and call stopped with it

  GameObject& again = Spawn(effect, Vec3(-4, 0, 0));
  EXPECT_EQ(&again, first);
  EXPECT_TRUE(again.ActiveInHierarchy());
  EXPECT_NEAR(glm::distance(again.GetTransform().Position(), Vec3(-4, 0, 0)), 0, 1e-5);
  EXPECT_EQ(LifeOf(again).awakes, 1);
  EXPECT_EQ(LifeOf(again).enables, 2);
  // The life number starts at 1 with the first handout, so the second use reads 2.
  EXPECT_EQ(again.GetComponent<PooledObject>()->Life(), 2u);
  EXPECT_EQ(pool->Count(), 1);
  EXPECT_EQ(pool->SpawnedCount(), 1);
  RunFor(0.2);
  EXPECT_GT(Life::liveCalls, 0);
  EXPECT_EQ(Life::staleCalls, 0);
}

TEST_F(ObjectPoolTest, ParentAndKeepWorldPosition) {
  const Template& effect = MakeTemplate("effect");
  GameObject& parent = W().CreateObject("level");
  // Moved, turned and scaled, so that world and local positions differ and mixing them up would
  // show.
  parent.GetTransform().SetPositionAndRotation(Vec3(10, 0, 0), Euler(0, 90, 0));
  parent.GetTransform().SetLocalScale(Vec3(2));
  // The second round gets both objects of the first round back, which the life number 2 confirms,
  // so placement is checked for new and reused instances.
  for (bool reused : {false, true}) {
    std::vector<GameObject*> spawned;
    for (bool keepWorld : {true, false}) {
      SCOPED_TRACE(testing::Message() << "reused " << reused << " keepWorld " << keepWorld);
      GameObject* go =
          Pools().Spawn(effect, Vec3(0, 1, 3), kIdentity, &parent.GetTransform(), keepWorld);
      ASSERT_NE(go, nullptr);
      EXPECT_EQ(go->GetComponent<PooledObject>()->Life(), reused ? 2u : 1u);
      EXPECT_EQ(go->GetTransform().Parent(), &parent.GetTransform());
      // With keepWorld the requested position is a world position, otherwise it is local to the
      // parent.
      Vec3 got = keepWorld ? go->GetTransform().Position() : go->GetTransform().LocalPosition();
      EXPECT_NEAR(glm::distance(got, Vec3(0, 1, 3)), 0, 1e-4);
      spawned.push_back(go);
    }
    for (GameObject* go : spawned) Pools().Despawn(*go);
  }
}

TEST_F(ObjectPoolTest, TypedSpawnReturnsTheRootsComponent) {
  const Template& effect = MakeTemplate("effect");
  Life* life = Pools().Spawn<Life>(effect, Vec3(0), kIdentity);
  ASSERT_NE(life, nullptr);
  EXPECT_TRUE(life->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(Pools().Spawn<Missing>(effect, Vec3(0), kIdentity), nullptr);
  // The second instance was still spawned: a missing component makes the result null but does not
  // undo the spawn.
  EXPECT_EQ(Pools().FindPool(effect)->Count(), 2);
}

TEST_F(ObjectPoolTest, FullRecyclingPoolTakesItsOldestInstanceOut) {
  const Template& effect = MakeTemplate("effect");
  Pool& pool = Pools().GetPool(effect);
  pool.SetCapacity(3);
  pool.SetRecycle(true);
  GameObject& a = Spawn(effect);
  GameObject& b = Spawn(effect);
  GameObject& c = Spawn(effect);
  GameObject& d = Spawn(effect, Vec3(5, 0, 0));
  // All three are out, so the fourth spawn takes a, which has been out longest, and runs its
  // disable and enable again.
  EXPECT_EQ(&d, &a);
  EXPECT_EQ(LifeOf(a).disables, 1);
  EXPECT_EQ(LifeOf(a).enables, 2);
  EXPECT_EQ(pool.Count(), 3);
  // The order of handouts is now b, c, a. Returning b and spawning it again puts it last, which
  // leaves c in front.
  Pools().Despawn(b);
  EXPECT_EQ(&Spawn(effect), &b);  // a waiting instance goes before recycling
  EXPECT_EQ(&Spawn(effect), &c);  // now c is the oldest one out
  EXPECT_EQ(pool.Count(), 3);
  EXPECT_EQ(pool.SpawnedCount(), 3);

  // Many removal effects at once: never more than the capacity alive.
  pool.SetCapacity(20);
  // The pool holds 3, so 17 spawns fill it to 20 and the other 28 recycle.
  for (int i = 0; i < 45; ++i) Spawn(effect);
  Frame();
  EXPECT_EQ(pool.Count(), 20);
  EXPECT_EQ(W().FindAll<Life>().size(), 20u);
}

TEST_F(ObjectPoolTest, FullPoolWithoutRecyclingGivesNothingAndLowerCapacityDestroysSurplus) {
  const Template& effect = MakeTemplate("effect");
  Pool& pool = Pools().GetPool(effect);
  pool.SetCapacity(2);
  Spawn(effect);
  GameObject& second = Spawn(effect);
  EXPECT_EQ(Pools().Spawn(effect, Vec3(0), kIdentity), nullptr);
  EXPECT_EQ(Pools().Spawn(effect, Vec3(0), kIdentity), nullptr);
  // Two spawns were refused, but the warning appears once.
  EXPECT_EQ(W().Log().CountContaining("is full"), 1);
  Pools().Despawn(second);
  EXPECT_EQ(&Spawn(effect), &second);

  // A capacity of 0 means no limit, so three more instances fit beside the two already out.
  pool.SetCapacity(0);
  std::vector<GameObject*> more{&Spawn(effect), &Spawn(effect), &Spawn(effect)};
  for (GameObject* go : more) Pools().Despawn(*go);
  EXPECT_EQ(pool.Count(), 5);
  // Two instances are out and three wait. Only waiting ones are destroyed to meet the limit, so
  // two go and one is left waiting.
  pool.SetCapacity(3);
  EXPECT_EQ(pool.Count(), 3);
  EXPECT_EQ(pool.WaitingCount(), 1);
  // The count drops at once, but the objects themselves disappear only when the frame ends.
  Frame();
  EXPECT_EQ(W().FindAll<Life>(true).size(), 3u);
}

TEST_F(ObjectPoolTest, DelayedDespawnRunsAtEndOfFrameBeforeDeferredDestruction) {
  const Template& effect = MakeTemplate("effect");
  GameObject& level = W().CreateObject("level");
  GameObject& reward = Spawn(effect, Vec3(0), &level.GetTransform());
  // The return has to come first and move the reward out from under the level, or it would be
  // destroyed along with it.
  Pools().Despawn(reward, 0.5f);
  W().Destroy(level, 0.5f);  // due in the same frame
  RunFor(0.45);
  EXPECT_TRUE(reward.ActiveSelf());
  // Turns false once its object is destroyed, which a plain reference could not tell.
  Ref<GameObject> ref(reward);
  RunFor(0.1);
  ASSERT_TRUE(ref);
  EXPECT_FALSE(ref->ActiveSelf());
  EXPECT_TRUE(ref->GetComponent<PooledObject>()->InPool());
  EXPECT_EQ(Pools().FindPool(effect)->Count(), 1);
}

TEST_F(ObjectPoolTest, DelayedDespawnLeavesAnInstanceHandedOutAgain) {
  const Template& effect = MakeTemplate("effect");
  GameObject& shot = Spawn(effect);
  // The delayed return belongs to the life in which it was requested. By the time the second is
  // over the instance is in its next life and must stay out.
  Pools().Despawn(shot, 1);
  Pools().Despawn(shot);
  GameObject& again = Spawn(effect);
  ASSERT_EQ(&again, &shot);
  RunFor(1.5);
  EXPECT_TRUE(again.ActiveSelf());
  EXPECT_FALSE(again.GetComponent<PooledObject>()->InPool());
}

TEST_F(ObjectPoolTest, InstancesDestroyedWithTheirParentDropOutButDespawnedOnesAreSafe) {
  const Template& effect = MakeTemplate("effect");
  Pool& pool = Pools().GetPool(effect);
  GameObject& level = W().CreateObject("level");
  Ref<GameObject> kept(Spawn(effect, Vec3(0), &level.GetTransform()));
  Ref<GameObject> lost(Spawn(effect, Vec3(0), &level.GetTransform()));
  // Moves this instance back under the pool, so destroying the level takes only the other one with
  // it.
  Pools().Despawn(*kept);
  W().Destroy(level);
  Frame();
  EXPECT_FALSE(lost);
  ASSERT_TRUE(kept);
  EXPECT_EQ(pool.Count(), 1);
  EXPECT_EQ(pool.SpawnedCount(), 0);
  EXPECT_EQ(&Spawn(effect), kept.Get());
  // The one waiting instance has just been used, so this spawn has to build a new one.
  GameObject& fresh = Spawn(effect);
  EXPECT_EQ(LifeOf(fresh).awakes, 1);
  EXPECT_EQ(pool.Count(), 2);
}

TEST_F(ObjectPoolTest, DespawnUnderADoomedParentJustDeactivates) {
  const Template& effect = MakeTemplate("effect");
  GameObject& level = W().CreateObject("level");
  Ref<GameObject> reward(Spawn(effect, Vec3(0), &level.GetTransform()));
  W().Destroy(level);
  // The parent is already due for destruction, so the instance is switched off where it is instead
  // of moving to the pool, and it disappears with the parent at the end of the frame.
  Pools().Despawn(*reward);
  EXPECT_FALSE(reward->ActiveSelf());
  EXPECT_EQ(reward->GetTransform().Parent(), &level.GetTransform());
  Frame();
  EXPECT_FALSE(reward);
  EXPECT_EQ(Pools().FindPool(effect)->Count(), 0);
  EXPECT_EQ(Pools().FindPool(effect)->WaitingCount(), 0);
}

TEST_F(ObjectPoolTest, SomeoneDestroyingThePoolRootOrAnObjectNotFromThePool) {
  const Template& effect = MakeTemplate("effect");
  GameObject& go = Spawn(effect);
  Pools().Despawn(go);
  // The waiting instance hangs below this object and goes with it. The count must fall to 0, and
  // the next return must find or build the pool's root again.
  W().Destroy(*W().FindObject("ObjectPool"));
  Frame();
  EXPECT_EQ(Pools().FindPool(effect)->Count(), 0);
  GameObject& fresh = Spawn(effect);
  Pools().Despawn(fresh);
  EXPECT_EQ(fresh.GetTransform().Parent()->Path(), "ObjectPool/Pool effect");

  Ref<GameObject> stranger(W().CreateObject("stranger"));
  // An object that no pool made is destroyed instead of kept, and a warning is logged.
  Pools().Despawn(*stranger);
  Frame();
  EXPECT_FALSE(stranger);
  EXPECT_TRUE(W().Log().Contains("was not made by the pool"));
}

// Seeded random spawns and despawns with reuse inside the same frame, parents destroyed under
// live instances, delayed returns; no routine or scheduled call may fire in a later life.
TEST_F(ObjectPoolTest, RandomCyclesNeverFireAStaleCall) {
  Random& rng = W().Random();
  // The fixed seed repeats the same sequence in each run. Life draws its delays from this
  // generator too, so changing the number of draws there shifts all later operations.
  rng.Seed(20240611);
  const Template* templates[] = {&MakeTemplate("a"), &MakeTemplate("b"), &MakeTemplate("c")};
  // The first pool recycles at 5, the second refuses at 4, and the third keeps its default
  // capacity.
  Pools().GetPool(*templates[0]).SetCapacity(5);
  Pools().GetPool(*templates[0]).SetRecycle(true);
  Pools().GetPool(*templates[1]).SetCapacity(4);
  std::vector<Ref<GameObject>> parents;
  for (int i = 0; i < 3; ++i) parents.emplace_back(W().CreateObject("level"));
  std::vector<Ref<GameObject>> out;
  // Relies on an exclusive upper bound, as the result is used as an index into n items.
  auto pick = [&rng](size_t n) { return static_cast<size_t>(rng.Range(0, static_cast<int>(n))); };

  // Recounts the instances in the world and compares them with each pool's own numbers. A failed
  // assertion leaves only this lambda, which is why the loop asks HasFatalFailure afterwards.
  auto checkBooks = [&] {
    for (const Template* t : templates) {
      Pool& pool = *Pools().FindPool(t);
      int total = 0, waiting = 0;
      for (PooledObject* p : W().FindAll<PooledObject>(true)) {
        if (&p->GetPool() != &pool) continue;
        ++total;
        GameObject& go = p->GetGameObject();
        if (p->InPool()) {
          ++waiting;
          ASSERT_FALSE(go.ActiveSelf());
          ASSERT_THAT(go.GetTransform().Parent()->Path(), testing::StartsWith("ObjectPool/"));
        } else {
          ASSERT_TRUE(go.ActiveSelf());
        }
      }
      ASSERT_EQ(total, pool.Count());
      ASSERT_EQ(waiting, pool.WaitingCount());
      if (pool.Capacity() > 0) {
        ASSERT_LE(total, pool.Capacity());
      }
    }
  };

  for (int op = 0; op < 10000; ++op) {
    // Of 100 values, 40 spawn, 35 return, 4 replace a parent, 2 destroy an instance and 19 run a
    // frame, so about five operations share a frame. While the list is empty, return values
    // replace a parent and destroy values run a frame.
    int r = rng.Range(0, 100);
    if (r < 40) {
      Transform* parent = nullptr;
      // Index 3 means no parent, and so does a slot whose parent is already gone.
      if (size_t i = pick(4); i < 3 && parents[i]) parent = &parents[i]->GetTransform();
      Vec3 at(rng.Range(-5.0f, 5.0f), 0, rng.Range(-5.0f, 5.0f));
      // Null is normal here: the second pool refuses once its four instances are out.
      if (GameObject* go = Pools().Spawn(*templates[pick(3)], at, kIdentity, parent))
        out.emplace_back(*go);
    } else if (r < 75 && !out.empty()) {
      size_t i = pick(out.size());
      // The object may have been destroyed with its parent, and a recycled one can be listed more
      // than once.
      if (GameObject* go = out[i].Get())
        Pools().Despawn(*go, rng.Value() < 0.7f ? 0.0f : rng.Range(0.0f, 0.2f));
      out[i] = out.back();
      out.pop_back();
    } else if (r < 79) {
      size_t i = pick(3);
      // Live instances may still hang below this parent; a new level takes its slot at once.
      if (parents[i]) W().Destroy(*parents[i]);
      parents[i] = W().CreateObject("level");
    } else if (r < 81 && !out.empty()) {
      if (GameObject* go = out[pick(out.size())].Get()) W().Destroy(*go);
    } else {
      Frame();
      std::erase_if(out, [](const Ref<GameObject>& g) { return !g; });
      checkBooks();
      if (HasFatalFailure()) return;
    }
  }
  // Lets delayed returns, due within 0.2 s, and pending calls run out before the last recount.
  RunFor(0.5);
  checkBooks();
  EXPECT_EQ(Life::staleCalls, 0);
  // Without this the test would also pass if no routine or call had ever fired.
  EXPECT_GT(Life::liveCalls, 1000);
}

}  // namespace
