/*
 * Checks the table of layer pairs that may collide at three levels: set directly, read from JSON,
 * and applied to a running world. The JSON cases are a table run through one test, which compares
 * the return value, the report and the pointer of the first error. The last test closes the path
 * by letting a box fall through ground whose layer pair the JSON switched off.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/content/content_report.hpp"
#include "engine/physics/physics_fixture.hpp"

namespace PhysicsTests {
namespace {

using Json = nlohmann::json;

TEST(LayerCollisionMatrixTest, SetIsSymmetricAndIgnoresLayersOutOfRange) {
  LayerCollisionMatrix m;
  EXPECT_TRUE(m.Get(3, 30));
  m.Set(3, 30, false);
  EXPECT_FALSE(m.Get(30, 3));
  EXPECT_FALSE(m.Row(3).Contains(30));
  EXPECT_TRUE(m.Row(3).Contains(29));
  m.Set(-1, 40, false);
  EXPECT_FALSE(m.Get(-1, 3));
  m.Set(3, 30, true);
  // With the one valid pair switched back on the matrix equals a new one, so Set(-1, 40) left no
  // trace.
  EXPECT_EQ(m, LayerCollisionMatrix());
}

struct JsonCase {
  const char* text;
  bool ok;
  const char* pointer;  // of the first error
  const char* mentions;
};

class MatrixJsonTest : public testing::TestWithParam<JsonCase> {};

TEST_P(MatrixJsonTest, ReadsIgnoredPairsAndNamesEveryBadEntry) {
  JsonCase c = GetParam();
  LayerCollisionMatrix m;
  m.Set(1, 2, false);  // reading starts from a fresh matrix
  ContentReport report;
  EXPECT_EQ(m.ReadJson(Json::parse(c.text), report, "scenes/main.json", "/physics"), c.ok);
  EXPECT_EQ(report.Ok(), c.ok) << report.Text();
  if (c.ok) {
    EXPECT_TRUE(m.Get(1, 2));
    return;
  }
  ASSERT_FALSE(report.Errors().empty());
  EXPECT_EQ(report.Errors()[0].file, "scenes/main.json");
  EXPECT_EQ(report.Errors()[0].pointer, c.pointer);
  EXPECT_TRUE(report.Mentions(c.mentions)) << report.Text();
}

// The pointer ends in the index of the bad entry: [12, 32] is second in its array, hence
// /physics/ignore/1.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatrixJsonTest,
    testing::Values(
        JsonCase{R"({})", true, "", ""},
        JsonCase{R"({"ignore": [[11, 12], [12, 8]]})", true, "", ""},
        JsonCase{R"([])", false, "/physics", "expected an object"},
        JsonCase{R"({"ignore": 3})", false, "/physics/ignore", "array of layer pairs"},
        JsonCase{R"({"ignore": [[11, 12], [12, 32]]})", false, "/physics/ignore/1", "0-31"},
        JsonCase{R"({"ignore": [[1.5, 2]]})", false, "/physics/ignore/0", "integer"},
        JsonCase{R"({"ignore": [[1]]})", false, "/physics/ignore/0", "pair"},
        JsonCase{R"({"gravity": [0, -9]})", false, "/physics/gravity", "unknown physics setting"}));

class MatrixOnWorldTest : public PhysicsTest {};

TEST_F(MatrixOnWorldTest, AppliedJsonDrivesContactsAndKeepsTheValidEntries) {
  ContentReport report;
  // The pair [40, 2] is out of range and makes the call return false, yet [11, 8] before it is
  // still applied.
  EXPECT_FALSE(Physics().ApplyCollisionMatrixJson(Json::parse(R"({"ignore": [[11, 8], [40, 2]]})"),
                                                  report, "scenes/main.json"));
  EXPECT_FALSE(Physics().GetLayerCollision(8, 11));
  EXPECT_TRUE(Physics().GetLayerCollision(8, 12));
  StaticBox("ground", {0, -0.5f, 0}, {40, 1, 40}, 8);
  Rigidbody& debris = BodyBox("debris", {0, 0.5f, 0}, 11);
  Steps(30);
  EXPECT_LT(debris.Position().y, -1);
}

}  // namespace
}  // namespace PhysicsTests
