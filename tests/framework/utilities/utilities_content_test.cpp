/*
 * Loads a component from JSON the way content does and checks its values, its error reports and
 * its entry in the type registry. Problems are collected in the fixture's report, which the load
 * context writes to.
 */
#include <gmock/gmock.h>

#include "framework/utilities/components/random_rotation.hpp"
#include "support/content_support.hpp"
#include "support/world_fixture.hpp"

using Orvessa::Internal::Utilities::Components::RandomRotation;

namespace {

class UtilitiesContentTest : public TestSupport::WorldTest {
 protected:
  Engine::ContentReport report;
};

TEST_F(UtilitiesContentTest, RandomRotationLoadsItsRangeBeforeItWakes) {
  TestSupport::FakeLoadContext ctx(W(), report);
  // The component wakes when the batch ends, after its fields have been read. With both bounds at
  // 30 the random yaw has one possible value, so the result can be checked exactly.
  W().BeginBatch();
  auto& go = W().CreateObject("Crate");
  auto* r = dynamic_cast<RandomRotation*>(TestSupport::LoadComponent(
      go, "RandomRotation", R"({"minRandomRotation": [0, 30, 0], "maxRandomRotation": [0, 30, 0]})",
      ctx));
  W().EndBatch();
  ASSERT_TRUE(report.Ok()) << report.Text();
  ASSERT_NE(r, nullptr);
  EXPECT_NEAR(Engine::Yaw(go.GetTransform().Rotation()), 30, 1e-3);

  // A vector with two numbers is refused as a whole: the report names the field by its JSON
  // pointer and the earlier value stays.
  EXPECT_FALSE(TestSupport::ReadFields(*r, R"({"maxRandomRotation": [1, 2]})", ctx));
  EXPECT_THAT(report.Errors().back().reason, testing::HasSubstr("3 numbers"));
  EXPECT_EQ(report.Errors().back().pointer, "/maxRandomRotation");
  EXPECT_EQ(r->maxRandomRotation, Engine::Vec3(0, 30, 0));  // kept
}

TEST_F(UtilitiesContentTest, DefaultsAreTheConstructorDefaults) {
  RandomRotation fresh;
  EXPECT_EQ(fresh.minRandomRotation, Engine::Vec3(0));
  EXPECT_EQ(fresh.maxRandomRotation, Engine::Vec3(0));
  const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find("RandomRotation");
  ASSERT_NE(type, nullptr);
  EXPECT_TRUE(type->IsA(*Engine::TypeRegistry::Instance().Find("Behaviour")));
  EXPECT_NE(Engine::TypeRegistry::Instance().Find("InitializableBehaviour"), nullptr);
}

}  // namespace
