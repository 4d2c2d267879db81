/*
 * Checks that enabling the component turns its object to random angles between two bounds. Objects
 * are made inactive first, so the bounds are in place before the enable that draws from them.
 */
#include <gmock/gmock.h>

#include "framework/utilities/components/random_rotation.hpp"
#include "support/world_fixture.hpp"

using Orvessa::Internal::Utilities::Components::RandomRotation;

namespace {

class RandomRotationTest : public TestSupport::WorldTest {};

TEST_F(RandomRotationTest, EachEnableDrawsAnglesWithinTheRange) {
  auto& go = W().CreateObject("r");
  go.SetActive(false);
  auto& r = go.AddComponent<RandomRotation>();
  r.minRandomRotation = {0, 10, 0};
  r.maxRandomRotation = {0, 80, 0};
  std::set<float> yaws;
  for (int i = 0; i < 20; ++i) {
    go.SetActive(true);
    float yaw = Engine::Yaw(go.GetTransform().Rotation());
    EXPECT_GE(yaw, 10 - 1e-3f);
    EXPECT_LE(yaw, 80 + 1e-3f);
    yaws.insert(yaw);
    go.SetActive(false);
  }
  // Twenty draws from a 70 degree range should rarely coincide, so more than ten distinct yaws
  // shows that each enable draws anew.
  EXPECT_GT(yaws.size(), 10u);
}

TEST_F(RandomRotationTest, EqualBoundsGiveExactlyThoseAnglesInWorldSpace) {
  auto& parent = W().CreateObject("parent");
  parent.GetTransform().SetRotation(Engine::Euler(0, 45, 0));
  auto& child = W().CreateObject("child", &parent.GetTransform());
  child.SetActive(false);
  auto& r = child.AddComponent<RandomRotation>();
  r.minRandomRotation = r.maxRandomRotation = {10, 20, 30};
  child.SetActive(true);
  // The parent is turned by 45 degrees, so writing the angles as a local rotation would miss this
  // target.
  EXPECT_LT(Engine::Angle(child.GetTransform().Rotation(), Engine::Euler(10, 20, 30)), 1e-3f);
}

}  // namespace
