/*
 * Tests when an enemy walks toward the player, by stepping a real world and reading the root's
 * position and the animator's Moving flag. Each test places the player first, then builds the
 * walker and runs frames. The parameterised cases cover distance and line of sight; the single
 * tests cover the layer mask, death and the default speed.
 */
#include <gmock/gmock.h>

#include "game/destruction/gameplay_fixture.hpp"
#include "game/enemies/enemy_approach.hpp"

namespace GameplayTests {
namespace {

/// A walker at the origin (speed 2, its own layer 8 ignored by its sight) and the player
/// straight ahead along +z.
class EnemyApproachTest : public GameplayTest {
 protected:
  TestEnemy Walker(const std::string& json = R"({"speed": 2, "layerToIgnore": [8]})") {
    // The callback runs inside MakeEnemy's batch, so the approach component has its fields before
    // the batch ends.
    return MakeEnemy("Walker", {0, 0, 0}, "{}", "{}",
                     [&](GameObject& root) { Read(root.AddComponent<EnemyApproach>(), json); });
  }
  Vec3 Position(const TestEnemy& e) { return e.root->GetTransform().Position(); }
  bool Moving(const TestEnemy& e) { return e.animator->GetBool(EnemyApproach::Moving); }
};

struct SightCase {
  const char* name;
  float distance;
  int crateLayer;  // -1: no crate
  bool walks;
};

// WithParamInterface adds GetParam to a fixture that already derives from testing::Test, so the
// helpers above stay usable in TEST_P.
class ApproachLimitsTest : public EnemyApproachTest,
                           public testing::WithParamInterface<SightCase> {};

TEST_P(ApproachLimitsTest, WalksOnlyWhileItSeesThePlayerBetweenTheRadii) {
  const SightCase& c = GetParam();
  MakePlayer({0, 0, c.distance});
  // The unit crate spans z 2 to 3 and y 0.5 to 1.5, between the walker and a player at distance 5.
  // Being kinematic, it doesn't fall out of the way.
  if (c.crateLayer >= 0)
    Body(Object("Crate", {0, 1, 2.5f}, nullptr, c.crateLayer), Vec3(1)).SetIsKinematic(true);
  TestEnemy e = Walker();
  // Two frames pass before measuring starts. From distance 5 the walker ends near z 1.07, still
  // short of the crate and well outside closeRadius.
  Frames(2);
  Vec3 start = Position(e);
  Frames(30);
  Vec3 moved = Position(e) - start;
  EXPECT_EQ(Moving(e), c.walks) << c.name;
  if (c.walks) {
    // 2 units/s along +z for 30 steps of 1/60 s, turned to face the player.
    EXPECT_NEAR(moved.z, 1.0f, 0.05f) << c.name;
    EXPECT_NEAR(e.root->GetTransform().Forward().z, 1, 1e-4f);
  } else {
    EXPECT_EQ(moved, Vec3(0)) << c.name;
  }
  EXPECT_EQ(moved.y, 0) << c.name;
}

// Both radii are exclusive: standing at exactly 1 or 10 doesn't count as in range. Neither is set
// in the JSON, so these cases also pin the defaults.
INSTANTIATE_TEST_SUITE_P(Sight, ApproachLimitsTest,
                         testing::Values(SightCase{"in range", 5, -1, true},
                                         SightCase{"exactly at closeRadius", 1, -1, false},
                                         SightCase{"exactly at detectRadius", 10, -1, false},
                                         SightCase{"beyond detectRadius", 12, -1, false},
                                         SightCase{"behind a crate", 5, 0, false},
                                         SightCase{"behind a crate on an ignored layer", 5, 8,
                                                   true}),
                         [](const testing::TestParamInfo<SightCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "in range" becomes "in_range".
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST_F(EnemyApproachTest, AMaskWithMoreThanThePlayersLayerNeverMatches) {
  MakePlayer({0, 0, 5});
  // Layer 10, the player's body, is in this mask, so a test for that single bit would match. The
  // expected standstill requires the mask to equal the one layer exactly.
  level->tuning.PlayerLayer = LayerMask::Of(10) | LayerMask::Of(13);
  TestEnemy e = Walker();
  Frames(10);
  EXPECT_FALSE(Moving(e));
  EXPECT_EQ(Position(e), Vec3(0));
}

TEST_F(EnemyApproachTest, ADeadWalkerStopsAtOnceAndKeepsItsLastMovingValue) {
  MakePlayer({0, 0, 5});
  TestEnemy e = Walker();
  Frames(10);
  // Without this check the last expectation would prove nothing, since Moving must be true before
  // the hit to be kept after it.
  ASSERT_TRUE(Moving(e));
  e.body->ExecuteInitialHit(e.parts[0]->GetTransform().Position());
  ASSERT_TRUE(e.controller->IsDead());
  // Taken straight after the hit with no frame between, so even one more step of walking would
  // show.
  Vec3 at = Position(e);
  Frames(10);
  EXPECT_EQ(Position(e), at) << "the root no longer walks; the ragdoll falls on its own";
  EXPECT_TRUE(Moving(e));
}

TEST_F(EnemyApproachTest, WithTheDefaultSpeedItTurnsAndSetsMovingWithoutMoving) {
  // The distance is about 4.24, inside the radii. The direction is (3, 0, 3) / 4.24, so the
  // forward x should be about 0.707, the square root of 0.5.
  MakePlayer({3, 0, 3});
  TestEnemy e = Walker(R"({"layerToIgnore": [8]})");
  Frames(5);
  EXPECT_TRUE(Moving(e));
  EXPECT_EQ(Position(e), Vec3(0));
  EXPECT_NEAR(e.root->GetTransform().Forward().x, std::sqrt(0.5f), 1e-4f);
}

}  // namespace
}  // namespace GameplayTests
