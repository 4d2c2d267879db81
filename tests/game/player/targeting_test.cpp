/*
 * Tests how the two finders lay out their rays and what they report. The RayPattern tests call the
 * pure pattern functions; the TargetingTest cases place boxes around a built player, call Trigger
 * once and inspect the single entry in reports. Cases that build several times clear the scene and
 * the reports between rounds, since a leftover box or report would spoil the next count. The last
 * test needs no player and runs the content validators on single components.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/content/tree_builder.hpp"
#include "engine/content/type_registry.hpp"
#include "player_fixture.hpp"

namespace PlayerTests {
namespace {

TEST(RayPattern, BeamOffsetsAcrossTheBand) {
  struct Case {
    float width, spacing;
    std::vector<float> offsets;
  };
  // Offsets start at 0 and stay below the width: width 2 at 0.5 gives 0, 0.5, 1, 1.5 but not 2. A
  // width of zero or less gives no ray.
  for (const Case& c : {Case{2, 0.5f, {0, 0.5f, 1, 1.5f}}, Case{1, 0.25f, {0, 0.25f, 0.5f, 0.75f}},
                        Case{1.25f, 0.5f, {0, 0.5f, 1}}, Case{0, 0.5f, {}}, Case{-1, 0.5f, {}},
                        // Spacings content rejects still end the scan, with the first ray.
                        Case{2, 0, {0}}, Case{2, -1, {0}}}) {
    // The leftover 99 shows that the function replaces the contents of `out` instead of appending.
    std::vector<float> out{99};
    BeamTargeting::RayOffsets(c.width, c.spacing, out);
    EXPECT_EQ(out, c.offsets) << "width " << c.width << " spacing " << c.spacing;
  }
  // A float stops growing by 1 at 16777216, far below 1e9, so a loop bounded by the width alone
  // would never end. The bound of 1024 entries checks that something else stops it.
  std::vector<float> out;
  BeamTargeting::RayOffsets(1e9f, 1, out);  // a spacing too small to advance the offset
  EXPECT_LE(out.size(), 1024u);
}

TEST(RayPattern, FanAnglesAlternateOutToHalfTheSpread) {
  struct Case {
    float half, step;
    std::vector<float> angles;
  };
  // Rays go from the centre outwards, negative side first, and a last step that overshoots is cut
  // to the half angle: 25 at step 10 ends with -25 and 25, not 30. A half angle of zero or less
  // gives not even the centre ray. The exact comparison works because a float holds these values
  // exactly.
  for (const Case& c :
       {Case{30, 10, {0, -10, 10, -20, 20, -30, 30}}, Case{25, 10, {0, -10, 10, -20, 20, -25, 25}},
        // Sprinting halves both: the same number of rays into half the angle.
        Case{15, 5, {0, -5, 5, -10, 10, -15, 15}},
        Case{12.5f, 5, {0, -5, 5, -10, 10, -12.5f, 12.5f}}, Case{5, 10, {0, -5, 5}},
        Case{0, 10, {}}, Case{-5, 10, {}}, Case{30, 0, {0}}, Case{30, -10, {0}}}) {
    std::vector<float> out{99};
    ConeTargeting::RayAngles(c.half, c.step, out);
    EXPECT_EQ(out, c.angles) << "half " << c.half << " step " << c.step;
  }
}

class TargetingTest : public PlayerFixture {
 protected:
  // Scans by hand: the combat's own scan is off, and so is its handling.
  void BuildFinder(const std::string& kind, const std::string& json = "") {
    PlayerSetup s;
    s.finder = kind;
    s.finderJson = json;
    Build(s);
    // With the level inactive, the explicit Trigger is the only source of reports, which is why
    // the tests can demand exactly one.
    level->active = false;
  }
  // `count` enemy colliders on layer 8 beside the player, off every ray.
  void Crowd(int count) {
    for (int i = 0; i < count; ++i) {
      GameObject& go = W().CreateObject("crowd");
      go.SetLayer(8);
      go.GetTransform().SetPosition(Vec3(-3, 0, -0.5f + 0.01f * static_cast<float>(i)));
      go.AddComponent<SphereCollider>().SetRadius(0.1f);
    }
  }
};

TEST_F(TargetingTest, NothingInSightReportsOnceNothing) {
  for (const char* kind : {"BeamTargeting", "ConeTargeting"}) {
    SCOPED_TRACE(kind);
    BuildFinder(kind);
    finder->Trigger();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].found);
    EXPECT_EQ(reports[0].target, nullptr);
    EXPECT_EQ(reports[0].point, Vec3(0));
    EXPECT_FALSE(reports[0].inCrowd);
    W().Destroy(*player);
    Frame();
    reports.clear();
  }
}

TEST_F(TargetingTest, TheBeamStartsBehindThePivotAtTheLeftEdgeOfItsBand) {
  // Width 2, spacing 0.5: rays at x = −1, −0.5, 0, 0.5 from one unit behind the pivot.
  struct Case {
    Vec3 at;
    bool found;
  };
  // The rays run from z = -1 over length 10 to z = 9. The 0.1 box at 8.5 has its face at 8.45 and
  // is met; the one at 9.5 starts at 9.45 and is not. At x = 0.9 the box begins at 0.85, right of
  // the last ray at 0.5.
  for (const Case& c :
       {Case{Vec3(-1, 0, 5), true}, Case{Vec3(0.5f, 0, 5), true}, Case{Vec3(0.9f, 0, 5), false},
        Case{Vec3(0, 0, -0.6f), true}, Case{Vec3(0, 0, -1.3f), false}, Case{Vec3(0, 0, 8.5f), true},
        Case{Vec3(0, 0, 9.5f), false}}) {
    SCOPED_TRACE(testing::Message() << c.at.x << " " << c.at.z);
    BuildFinder("BeamTargeting");
    Box("thin", c.at, 14, Vec3(0.1f));
    finder->Trigger();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].found, c.found);
    // Loops over a copy, so it does not depend on Destroy leaving the root list alone. The camera
    // stays because SetUp creates it only once and the level keeps pointing to it.
    for (GameObject* root : std::vector<GameObject*>(W().Roots()))
      if (root->Name() != "PlayCamera") W().Destroy(*root);
    Frame();
    reports.clear();
  }
}

TEST_F(TargetingTest, TheFirstRecordedObjectWinsWithItsFirstPoint) {
  BuildFinder("BeamTargeting");
  // The left ray (offset 0, x = −1) meets `far`; the nearer `near` lies only on later rays.
  GameObject& far = Box("far", Vec3(-1, 0, 6), 14, Vec3(0.4f, 1, 1));
  // This box spans x from -0.3 to 1.3 with its face at z = 2.5, so the rays at 0 and 0.5 meet it.
  // A choice by distance would report it instead of `far`.
  Box("near", Vec3(0.5f, 0, 3), 14, Vec3(1.6f, 1, 1));
  finder->Trigger();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].found);
  EXPECT_EQ(reports[0].target, &far.GetTransform());
  EXPECT_NEAR(reports[0].point.z, 5.5f, 1e-3f);  // the face the first ray met
  EXPECT_NEAR(reports[0].point.x, -1.0f, 1e-3f);
}

TEST_F(TargetingTest, ATargetOnLayerEightIsReportedAtItsOwnPosition) {
  struct Case {
    int layer;
    Vec3 point;
  };
  // On layer 8 the point is the object's position, z = 5; on layer 14 it is where the centre ray
  // meets the face, 5 - 0.5 = 4.5.
  for (const Case& c : {Case{8, Vec3(0, 0, 5)}, Case{14, Vec3(0, 0, 4.5f)}}) {
    SCOPED_TRACE(c.layer);
    BuildFinder("ConeTargeting");
    GameObject& target = Box("target", Vec3(0, 0, 5), c.layer, Vec3(1, 1, 1));
    finder->Trigger();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].target, &target.GetTransform());
    EXPECT_NEAR(glm::length(reports[0].point - c.point), 0, 1e-3f);
    W().Destroy(*player);
    W().Destroy(target);
    Frame();
    reports.clear();
  }
}

TEST_F(TargetingTest, CrowdRules) {
  // The beam compares the overlapping enemy colliders, the fan their number divided by 13.
  struct Case {
    const char* kind;
    int colliders;
    bool inCrowd;
  };
  // Both finders switch at 5: 64 / 13 stays below it and 65 / 13 reaches it. The mask of 14 keeps
  // the rays off the crowd, which is counted all the same, and the target on layer 14 does not
  // count: four colliders beside it are still no crowd.
  for (const Case& c : {Case{"BeamTargeting", 4, false}, Case{"BeamTargeting", 5, true},
                        Case{"ConeTargeting", 64, false}, Case{"ConeTargeting", 65, true}}) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.colliders));
    BuildFinder(c.kind, R"({"targetMask": [14]})");
    Crowd(c.colliders);
    GameObject& target = Box("target", Vec3(0, 0, 5), 14);
    finder->Trigger();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].found);
    EXPECT_EQ(reports[0].inCrowd, c.inCrowd);
    // Start again in a fresh scene.
    for (GameObject* root : std::vector<GameObject*>(W().Roots()))
      if (root->Name() != "PlayCamera") W().Destroy(*root);
    (void)target;
    Frame();
    reports.clear();
  }
}

TEST_F(TargetingTest, SprintingReachesFurtherAndNarrowsTheFan) {
  BuildFinder("ConeTargeting", R"({"sprintingLengthMultiplier": 2})");
  auto* cone = static_cast<ConeTargeting*>(finder);
  EXPECT_FLOAT_EQ(cone->Length(), 10);
  EXPECT_FLOAT_EQ(cone->SpreadAngle(), 60);
  EXPECT_FLOAT_EQ(cone->AngleBetweenChecks(), 10);
  // At 0.02 s a step this is 2.2 s. Length doubles through the multiplier in the JSON, while
  // spread and step both halve, so the number of rays stays the same.
  Hold(Vec2(0, 1), 110);  // more than 2 s of steering without a target
  ASSERT_TRUE(controller->IsSprinting());
  EXPECT_FLOAT_EQ(cone->Length(), 20);
  EXPECT_FLOAT_EQ(cone->SpreadAngle(), 30);
  EXPECT_FLOAT_EQ(cone->AngleBetweenChecks(), 5);
}

TEST_F(TargetingTest, ARayAtTwentyDegreesFindsAndOutsideTheSpreadDoesNot) {
  struct Case {
    float yaw;
    bool found;
  };
  // The default fan reaches 30 degrees to each side in steps of 10, so a ray passes through the
  // centre of a box at 20. At distance 6 the 0.3 box covers about 2 degrees to either side, too
  // little for one at 45 to touch the outermost ray.
  for (const Case& c : {Case{20, true}, Case{-20, true}, Case{45, false}}) {
    SCOPED_TRACE(c.yaw);
    BuildFinder("ConeTargeting");
    Vec3 at = AngleAxis(c.yaw, kUp) * Vec3(0, 0, 6);
    Box("target", at, 14, Vec3(0.3f));
    finder->Trigger();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].found, c.found);
    for (GameObject* root : std::vector<GameObject*>(W().Roots()))
      if (root->Name() != "PlayCamera") W().Destroy(*root);
    Frame();
    reports.clear();
  }
}

TEST(PlayerContent, SpacingsAndKickCountAreCheckedNamingFileAndField) {
  struct Case {
    const char* type;
    const char* json;
    const char* field;
  };
  for (const Case& c :
       {Case{"BeamTargeting", R"({"distanceBetweenChecks": 0})", "distanceBetweenChecks"},
        Case{"BeamTargeting", R"({"distanceBetweenChecks": -0.5})", "distanceBetweenChecks"},
        Case{"ConeTargeting", R"({"angleBetweenChecks": 0})", "angleBetweenChecks"},
        Case{"ConeTargeting", R"({"angleBetweenChecks": -10})", "angleBetweenChecks"},
        Case{"PlayerCombat", R"({"totalKicksAnimations": 1})", "totalKicksAnimations"},
        Case{"PlayerCombat", R"({"totalKicksAnimations": 0})", "totalKicksAnimations"}}) {
    SCOPED_TRACE(std::string(c.type) + " " + c.json);
    // A new world and report for each case keep the errors from adding up, so exactly one can be
    // required below.
    World world;
    ContentReport report;
    TestSupport::FakeLoadContext ctx(world, report, "player.json");
    world.BeginBatch();
    GameObject& go = world.CreateObject("Player");
    Component* component = TestSupport::LoadComponent(go, c.type, c.json, ctx);
    // Loading accepts the bad value; the error must come from the validators that follow.
    ASSERT_TRUE(report.Ok()) << report.Text();
    RunTypeValidators(*TypeRegistry::Instance().Find(c.type), *component, report, "player.json",
                      "/components/0");
    world.EndBatch();
    ASSERT_EQ(report.Errors().size(), 1u);
    EXPECT_NE(report.Text().find("player.json"), std::string::npos) << report.Text();
    EXPECT_NE(report.Text().find(c.field), std::string::npos) << report.Text();
  }
  // The accepted counterparts: together with the rejected 1 above, a kick count of 2 marks the
  // lowest valid value.
  for (const Case& c : {Case{"BeamTargeting", R"({"distanceBetweenChecks": 0.5})", ""},
                        Case{"ConeTargeting", R"({"angleBetweenChecks": 10})", ""},
                        Case{"PlayerCombat", R"({"totalKicksAnimations": 2})", ""}}) {
    World world;
    ContentReport report;
    TestSupport::FakeLoadContext ctx(world, report, "player.json");
    world.BeginBatch();
    Component* component =
        TestSupport::LoadComponent(world.CreateObject("Player"), c.type, c.json, ctx);
    RunTypeValidators(*TypeRegistry::Instance().Find(c.type), *component, report, "player.json",
                      "/components/0");
    world.EndBatch();
    EXPECT_TRUE(report.Ok()) << c.type << ": " << report.Text();
  }
}

}  // namespace
}  // namespace PlayerTests
