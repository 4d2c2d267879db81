#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/rigidbody_tween.hpp"
#include "engine/tween/tweens.hpp"
#include "support/world_fixture.hpp"

namespace {

using namespace Engine;

// Records the body's position at each physics step, before the step moves it.
struct StepProbe : Behaviour {
  Rigidbody* body = nullptr;
  std::vector<float> xs;
  int triggers = 0;
  void FixedUpdate() override { xs.push_back(body->Position().x); }
  void OnTriggerEnter(Collider&) override { ++triggers; }
};

class RigidbodyTweenTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    GameObject& go = W().CreateObject("mover");
    go.AddComponent<BoxCollider>();
    body = &go.AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    probe = &go.AddComponent<StepProbe>();
    probe->body = body;
    Frame();
  }
  Rigidbody* body = nullptr;
  StepProbe* probe = nullptr;
};

// Two physics steps per frame: a frame-driven tween would move the body once per frame.
TEST_F(RigidbodyTweenTest, MovesTheBodyAtEveryPhysicsStep) {
  TweenRigidbodyPosition(*body, Vec3(4, 0, 0), 0.8f, nullptr, Ease::Linear);
  probe->xs.clear();
  Frames(30, 1.0 / 30.0);
  ASSERT_GE(probe->xs.size(), 44u);
  // 4 units over 0.8 s at 0.02 s per step: 0.1 per step, in every step, until it arrives.
  // It begins with the frame's tween update, so the first move shows at the fourth step.
  for (size_t i = 3; i < 43; ++i) EXPECT_NEAR(probe->xs[i] - probe->xs[i - 1], 0.1f, 1e-3f) << i;
  EXPECT_NEAR(body->Position().x, 4.0f, 1e-4f);
}

TEST_F(RigidbodyTweenTest, KilledInsideItsSequenceTheBodyStaysWhereItStands) {
  SequenceHandle seq = MakeSequence(body->GetGameObject());
  seq.Insert(0, TweenRigidbodyPosition(*body, Vec3(10, 0, 0), 1.0f));
  Frames(15);
  seq.Kill();
  Frame();
  float stopped = body->Position().x;
  EXPECT_GT(stopped, 0.5f);
  EXPECT_LT(stopped, 10.0f);
  Frames(60);
  EXPECT_FLOAT_EQ(body->Position().x, stopped);
}

TEST_F(RigidbodyTweenTest, ZeroDurationArrivesAtOnceAndAGoneBodyEndsIt) {
  TweenHandle h = TweenRigidbodyPosition(*body, Vec3(2, 0, 0), 0);
  Frames(3);
  EXPECT_NEAR(body->Position().x, 2.0f, 1e-5f);
  EXPECT_FALSE(h.IsActive());
  TweenRigidbodyPosition(*body, Vec3(5, 0, 0), 1.0f);
  Frame();
  W().Destroy(body->GetGameObject());
  Frames(5);  // nothing left to move; AddressSanitizer watches the rest
}

// The body sweeps through the simulation step by step, so a thin trigger on its path is touched.
TEST_F(RigidbodyTweenTest, ATriggerOnThePathIsTouched) {
  GameObject& wall = W().CreateObject("wall");
  wall.GetTransform().SetPosition(Vec3(3, 0, 0));
  auto& box = wall.AddComponent<BoxCollider>();
  box.SetSize(Vec3(0.1f, 4, 4));
  box.SetIsTrigger(true);
  Frame();
  TweenRigidbodyPosition(*body, Vec3(6, 0, 0), 0.3f, nullptr, Ease::Linear);
  Frames(30, 1.0 / 15.0);
  EXPECT_NEAR(body->Position().x, 6.0f, 1e-4f);
  EXPECT_EQ(probe->triggers, 1);
}

}  // namespace
