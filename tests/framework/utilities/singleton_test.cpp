/*
 * Compares two ways of reaching a single shared component in the current world. One returns a
 * pointer, null when no active instance exists, and initialises the instance on first access; the
 * other returns a reference and creates an object when the scene has none. The two small types
 * count their own start-up calls, so the tests can tell a remembered instance from one that was
 * set up again.
 */
#include <gmock/gmock.h>

#include "framework/utilities/initializable_singleton.hpp"
#include "framework/utilities/singleton.hpp"
#include "support/world_fixture.hpp"

using namespace Orvessa::Internal::Utilities;

namespace {

struct Counted : InitializableSingleton<Counted> {
  int initializations = 0;
  int seenDuringInitialize = 0;
  void Initialize() override {
    ++initializations;
    // An access from inside Initialize gets this instance without initialising it again.
    if (Instance() == this) ++seenDuringInitialize;
  }
};

namespace shared {
// The named inner namespace gives the type a qualified name, which the test on the created
// object's name relies on.
struct Lazy : Singleton<Lazy> {
  int awakes = 0;
  void Awake() override { ++awakes; }
};
}  // namespace shared

class SingletonTest : public TestSupport::WorldTest {};

TEST_F(SingletonTest, InitializableSingletonIsFoundAndInitialisedOnceOnFirstAccess) {
  EXPECT_EQ(Counted::Instance(), nullptr);  // none yet: looked up again next time
  auto& inactive = W().CreateObject("inactive").AddComponent<Counted>();
  // The inactive object is created before the others, so it would win the lookup if activity
  // didn't matter.
  inactive.GetGameObject().SetActive(false);
  EXPECT_EQ(Counted::Instance(), nullptr);
  auto& first = W().CreateObject("first").AddComponent<Counted>();
  auto& second = W().CreateObject("second").AddComponent<Counted>();
  // Adding the component doesn't initialise it; the first Instance call does.
  EXPECT_EQ(first.initializations, 0);
  EXPECT_EQ(Counted::Instance(), &first);
  EXPECT_EQ(Counted::Instance(), &first);
  EXPECT_EQ(first.initializations, 1);
  EXPECT_EQ(first.seenDuringInitialize, 1);
  EXPECT_EQ(second.initializations, 0);
  EXPECT_EQ(inactive.initializations, 0);
}

TEST_F(SingletonTest, DestroyedInstanceIsReplacedByTheNextOneFound) {
  auto& first = W().CreateObject("first").AddComponent<Counted>();
  auto& second = W().CreateObject("second").AddComponent<Counted>();
  ASSERT_EQ(Counted::Instance(), &first);
  Engine::Destroy(first.GetGameObject());
  EXPECT_EQ(Counted::Instance(), &first);  // still present until the frame ends
  Frame();
  // The lookup moves on to the survivor and initialises it, as it would on a first access.
  EXPECT_EQ(Counted::Instance(), &second);
  EXPECT_EQ(second.initializations, 1);
}

TEST_F(SingletonTest, SingletonIsFoundOrCreatedOnAnObjectNamedAfterItsType) {
  shared::Lazy& made = shared::Lazy::Instance();
  EXPECT_EQ(made.GetGameObject().Name(), "(anonymous namespace)::shared::Lazy");
  EXPECT_EQ(made.awakes, 1);
  EXPECT_EQ(&shared::Lazy::Instance(), &made);
  EXPECT_EQ(W().FindAll<shared::Lazy>().size(), 1u);
}

TEST_F(SingletonTest, SingletonPrefersOneAlreadyInTheScene) {
  auto& placed = W().CreateObject("placed").AddComponent<shared::Lazy>();
  EXPECT_EQ(&shared::Lazy::Instance(), &placed);
  // A count of one shows that no extra object was created beside the placed one.
  EXPECT_EQ(W().ObjectCount(), 1u);
}

TEST_F(SingletonTest, InstancesBelongToTheirWorld) {
  auto& mine = W().CreateObject("mine").AddComponent<Counted>();
  ASSERT_EQ(Counted::Instance(), &mine);
  {
    Engine::World other;  // newest world is current
    EXPECT_EQ(Counted::Instance(), nullptr);
    auto& theirs = other.CreateObject("theirs").AddComponent<Counted>();
    EXPECT_EQ(Counted::Instance(), &theirs);
  }
  // The inner world is gone by now, so the fixture's world has to be made current again before the
  // lookup.
  W().MakeCurrent();
  EXPECT_EQ(Counted::Instance(), &mine);
  // Still 1: switching worlds and back finds the earlier instance without initialising it again.
  EXPECT_EQ(mine.initializations, 1);
}

}  // namespace
