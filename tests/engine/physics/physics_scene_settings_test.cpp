/*
 * Loads small scene files through ContentLoader and checks that their settings block reaches the
 * physics world and the clock, or is reported with file and key when it is wrong. Load splices the
 * settings JSON into a scene without objects, writes it to the fixture's folder and loads it from
 * there. The report passed in collects the errors that the second test looks for.
 */
#include <gmock/gmock.h>

#include "engine/content/content_loader.hpp"
#include "engine/physics/physics_world.hpp"
#include "support/content_folder.hpp"
#include "support/world_fixture.hpp"

using namespace Engine;

namespace {

class PhysicsSceneSettingsTest : public TestSupport::WorldTest {
 protected:
  bool Load(const std::string& settings, ContentReport& report) {
    folder.Write("scenes/s.json", R"({"settings": )" + settings + R"(, "objects": []})");
    ContentLoader& loader = W().Get<ContentLoader>();
    loader.SetRoot(folder.Root());
    return loader.LoadScene("scenes/s.json", report);
  }
  TestSupport::ContentFolder folder;
};

TEST_F(PhysicsSceneSettingsTest, SceneSetsTheMatrixGravityAndStep) {
  ContentReport report;
  ASSERT_TRUE(Load(R"({"collisionMatrix": {"ignore": [[11, 12], [9, 9]]}, "gravity": [0, -20, 0],
                       "fixedDeltaTime": 0.01})",
                   report))
      << report.Text();
  PhysicsWorld& physics = W().Get<PhysicsWorld>();
  // The file lists the pair as 11, 12; asking for 12, 11 shows that the matrix is symmetric.
  EXPECT_FALSE(physics.GetLayerCollision(12, 11));
  EXPECT_FALSE(physics.GetLayerCollision(9, 9));
  EXPECT_TRUE(physics.GetLayerCollision(9, 11));
  EXPECT_EQ(physics.Gravity(), Vec3(0, -20, 0));
  EXPECT_FLOAT_EQ(W().Time().fixedDeltaTime(), 0.01f);
}

TEST_F(PhysicsSceneSettingsTest, BadSettingsNameTheFileAndKey) {
  struct Case {
    const char* settings;
    const char* fragment;
  };
  for (Case c :
       {Case{R"({"collisionMatrix": {"ignore": [[11, 40]]}})", "/settings/collisionMatrix"},
        Case{R"({"gravity": "down"})", "/settings/gravity"},
        Case{R"({"fixedDeltaTime": 0})", "/settings/fixedDeltaTime"},
        Case{R"({"gravitty": [0, 0, 0]})", "/settings/gravitty"}}) {
    ContentReport report;
    // A bad setting may fail the load or only mark the report; either one is enough here.
    EXPECT_FALSE(Load(c.settings, report) && report.Ok()) << c.settings;
    EXPECT_TRUE(report.Mentions(std::string("content/scenes/s.json:") + c.fragment))
        << report.Text();
  }
}

}  // namespace
