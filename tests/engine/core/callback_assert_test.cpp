/*
 * Breaks an assertion inside each kind of code the world calls back and checks both policies: the
 * error leaves the run as an AssertionError, or it is logged with the object's path and the world
 * runs on. A table pairs a function that sets up and triggers the failure with the start of its
 * expected log line, and the two parameterized tests run the whole table, one under each policy.
 * Single tests then cover ordinary exceptions and references to absent objects.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/assert.hpp"
#include "support/world_fixture.hpp"

using namespace Engine;

namespace {

enum class BrokenIn { Awake, FixedUpdate, Update, OnDestroy };

// Each callback passes its own name to Check, and the assertion fails only in the one that `where`
// selects, so the others run through unharmed.
struct BrokenContract : Behaviour {
  BrokenIn where = BrokenIn::Update;
  void Awake() override { Check(BrokenIn::Awake); }
  void FixedUpdate() override { Check(BrokenIn::FixedUpdate); }
  void Update() override { Check(BrokenIn::Update); }
  void OnDestroy() override { Check(BrokenIn::OnDestroy); }
  void Check(BrokenIn now) const { TK_ASSERT(now != where, "contract broken"); }
};

struct CallbackHost : Behaviour {};

struct CallbackCase {
  const char* name;
  // Sets the broken callback up under holder/target and runs the frames that reach it.
  std::function<void(World&, GameObject& target)> run;
  // The line a release build logs instead of stopping.
  const char* logged;
};

// GoogleTest finds this function by its name and argument type; without it a failing case would be
// printed as raw bytes.
void PrintTo(const CallbackCase& c, std::ostream* os) {
  *os << c.name;
}

void AddBroken(GameObject& target, BrokenIn where) {
  // Awake runs inside AddComponent: the field must be set before, through an inactive object.
  target.SetActive(false);
  target.AddComponent<BrokenContract>().where = where;
  // Awake runs in this call, so the Awake case fails here and needs no frame.
  target.SetActive(true);
}

const CallbackCase kCallbackCases[] = {
    {"Awake", [](World&, GameObject& t) { AddBroken(t, BrokenIn::Awake); },
     "Awake of holder/target: "},
    {"FixedUpdate",
     [](World& w, GameObject& t) {
       AddBroken(t, BrokenIn::FixedUpdate);
       // With fixed steps of 0.02 s, a first frame of 1/60 s could pass without a step; 0.1 s is
       // long enough for several.
       w.Frame(0.1);
     },
     "FixedUpdate of holder/target: "},
    {"Update",
     [](World& w, GameObject& t) {
       AddBroken(t, BrokenIn::Update);
       w.Frame(1.0 / 60.0);
     },
     "Update of holder/target: "},
    {"OnDestroy",
     [](World& w, GameObject& t) {
       AddBroken(t, BrokenIn::OnDestroy);
       w.Destroy(t);
       w.Frame(1.0 / 60.0);
     },
     "OnDestroy of holder/target: "},
    {"OnDestroyUnderADestroyedRoot",
     [](World& w, GameObject& t) {
       AddBroken(t, BrokenIn::OnDestroy);
       // Only the parent is destroyed, so the target goes as its child. The log must still give
       // the full path holder/target.
       w.Destroy(t.GetTransform().Parent()->GetGameObject());
       w.Frame(1.0 / 60.0);
     },
     "OnDestroy of holder/target: "},
    {"RoutineSegment",
     [](World& w, GameObject& t) {
       // The first segment runs inside StartRoutine. Waiting a frame first moves the failure into
       // a segment that the world itself resumes.
       t.AddComponent<CallbackHost>().StartRoutine([]() -> Routine {
         co_await NextFrame{};
         TK_ASSERT(false, "contract broken");
       }());
       w.Frames(2, 1.0 / 60.0);
     },
     "routine of holder/target: "},
    {"RoutineCondition",
     [](World& w, GameObject& t) {
       t.AddComponent<CallbackHost>().StartRoutine([]() -> Routine {
         int checks = 0;
         co_await WaitUntil([&checks]() -> bool {
           // The first check happens as the wait begins and passes with 1 < 2; the next one, made
           // by a frame, fails with 2 < 2. The counter lives in the coroutine's own frame, so the
           // reference to it stays valid between checks.
           TK_ASSERT(++checks < 2, "contract broken");
           return false;
         });
       }());
       w.Frames(2, 1.0 / 60.0);
     },
     "routine of holder/target: the awaited condition failed"},
    {"ScheduledCall",
     [](World& w, GameObject& t) {
       t.AddComponent<CallbackHost>().Invoke(
           "broken", [] { TK_ASSERT(false, "contract broken"); }, 0);
       w.Frames(2, 1.0 / 60.0);
     },
     "scheduled call of holder/target: "},
};

/// Restores the policy the test binary runs with, whatever a case did.
class AssertionPolicy {
 public:
  // The old policy is read in the initializer, before the body replaces it; the other way round
  // the destructor would restore the new one.
  explicit AssertionPolicy(bool stop) : saved_(AssertionsStopTheRun()) {
    SetAssertionsStopTheRun(stop);
  }
  ~AssertionPolicy() { SetAssertionsStopTheRun(saved_); }

 private:
  bool saved_;
};

class CallbackAssertTest : public TestSupport::WorldTest,
                           public testing::WithParamInterface<CallbackCase> {
 protected:
  // The names and the parent give the path holder/target that the table's log lines expect.
  GameObject& Target() {
    Transform& holder = W().CreateObject("holder").GetTransform();
    return W().CreateObject("target", &holder);
  }
};

TEST_P(CallbackAssertTest, StopsTheRunWhenAssertionsStop) {
  AssertionPolicy policy(true);
  GameObject& target = Target();
  EXPECT_THROW(GetParam().run(W(), target), AssertionError);
  // Whatever the interrupted step left, the world still tears down.
  ExpectErrors();
}

TEST_P(CallbackAssertTest, IsLoggedWithTheObjectsPathOtherwise) {
  AssertionPolicy policy(false);
  ExpectErrors();
  GameObject& target = Target();
  EXPECT_NO_THROW(GetParam().run(W(), target));
  std::string logged = GetParam().logged;
  EXPECT_TRUE(W().Log().Contains(logged)) << logged;
  // The path and the assertion's own message must both be in the log, so a reader learns where it
  // failed and why.
  EXPECT_TRUE(W().Log().Contains("contract broken")) << logged;
  W().Frame(1.0 / 60.0);  // the world runs on
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Callbacks, CallbackAssertTest, testing::ValuesIn(kCallbackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The policy covers assertions alone: a runtime_error from a callback is caught and logged, and
// the frame goes on. The object has no parent here, so its path is just its name.
TEST(CallbackAssertPolicyTest, OtherErrorsAreLoggedEvenWhenAssertionsStop) {
  AssertionPolicy policy(true);
  World world(1);
  world.CreateObject("target").AddComponent<CallbackHost>().Invoke(
      "fails", [] { throw std::runtime_error("content went wrong"); }, 0);
  EXPECT_NO_THROW(world.Frame(1.0 / 60.0));
  EXPECT_TRUE(world.Log().Contains("scheduled call of target: content went wrong"));
}

// Sets no policy itself, so it relies on assertions throwing by default in this test binary.
TEST(RefTest, DereferencingAnAbsentRefAsserts) {
  World world(1);
  GameObject& object = world.CreateObject("gone");
  Ref<GameObject> live(object);
  EXPECT_EQ(&live->GetTransform(), &object.GetTransform());
  Ref<GameObject> never;
  Ref<GameObject> destroyed(object);
  world.Destroy(object);
  world.Frame(1.0 / 60.0);
  // A reference that was never set and one whose object was destroyed behave alike: both operators
  // assert, while Get returns null and can be used to ask first.
  for (const Ref<GameObject>* absent : {&never, &destroyed}) {
    EXPECT_THROW((void)(*absent)->Name(), AssertionError);
    EXPECT_THROW((void)**absent, AssertionError);
    EXPECT_EQ(absent->Get(), nullptr);
  }
}

}  // namespace
