/*
 * Exercises listener lists from both ends: what Raise does as listeners are added and removed, and
 * what happens when the signal or the listener dies first. Listeners bump integers, and the tests
 * read the effect of Raise from them. One test needs a world, because its component must be
 * destroyed and a frame run before the delegate is skipped.
 */
#include <gtest/gtest.h>

#include "engine/core/bound_event.hpp"
#include "support/world_fixture.hpp"

using namespace Engine;

namespace {

struct Listener {
  int calls = 0;
  void On(int) { ++calls; }
  void Other(int) { ++calls; }
};

TEST(SignalTest, RemovalIsByIdentityAndDuplicatesRunTwice) {
  Signal<int> s;
  Listener a, b;
  s.Add(&a, &Listener::On);
  s.Add(&a, &Listener::On);
  s.Add(&b, &Listener::On);
  s.Raise(1);
  EXPECT_EQ(a.calls, 2);
  EXPECT_FALSE(s.Remove(&a, &Listener::Other));
  EXPECT_TRUE(s.Remove(&a, &Listener::On));
  s.Raise(1);
  // Remove took out one of a's two registrations: 2 calls from the first Raise plus 1 from the
  // second.
  EXPECT_EQ(a.calls, 3);
  EXPECT_EQ(b.calls, 2);
}

TEST(SignalTest, ListenersChangingDuringRaiseTakeEffectNextTime) {
  Signal<> s;
  int first = 0, late = 0;
  Delegate<> self;
  // self is captured by reference, so by the time the lambda runs it holds the delegate that was
  // added and Remove can match it.
  self = Delegate<>::From([&] {
    ++first;
    s.Remove(self);
    s.Add(Delegate<>::From([&] { ++late; }));
  });
  s.Add(self);
  s.Raise();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(late, 0);
  s.Raise();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(late, 1);
}

TEST(SignalTest, ScopedConnectionDisconnectsAndOutlivesItsSignal) {
  int calls = 0;
  auto s = std::make_unique<Signal<>>();
  {
    ScopedConnection c = s->Connect([&] { ++calls; });
    s->Raise();
  }
  s->Raise();
  EXPECT_EQ(calls, 1);
  ScopedConnection dangling = s->Connect([&] { ++calls; });
  s.reset();  // disconnecting after the signal is gone is harmless
}

class BoundTest : public TestSupport::WorldTest {};

TEST_F(BoundTest, DelegateBoundToADestroyedComponentIsSkipped) {
  struct Target : Behaviour {
    int calls = 0;
    void Hit() { ++calls; }
  };
  auto& t = W().CreateObject("t").AddComponent<Target>();
  Signal<> s;
  s.Add(&t, &Target::Hit);
  s.Raise();
  EXPECT_EQ(t.calls, 1);
  W().Destroy(t.GetGameObject());
  Frame();
  s.Raise();  // no call on the destroyed object
  BoundEvent<int> e;
  EXPECT_FALSE(e.HasCalls());
  int got = 0;
  e.AddPersistentCall({[&](int v) { got += v; }, "test"});
  EXPECT_TRUE(e.HasCalls());
  e.Invoke(4);
  EXPECT_EQ(got, 4);
}

}  // namespace
