/*
 * Breaks enemies and furniture in a simulated scene and checks when a DebrisRest component lets
 * the broken parts sleep. Objects are built first, one frame runs, and ExecuteInitialHit then
 * breaks them. After that the tests advance simulated time and look at the parts' sleep state, the
 * sleep counter or the parts still left in the scene.
 */
#include <gtest/gtest.h>

#include "game/destruction/debris_rest.hpp"
#include "game/destruction/gameplay_fixture.hpp"

namespace GameplayTests {
namespace {

/// Debris that stays in the scene is put to sleep once it rests, and nothing else changes.
class DebrisRestTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    GameObject& ground = Object("Ground", {0, -0.5f, 0});
    // Centred at -0.5 and 1 high, so its upper face lies at y = 0.
    ground.AddComponent<Engine::BoxCollider>().SetSize({100, 1, 100});
    MakePlayer({0, 0, -20});
  }
  // True for an empty list too.
  static bool AllAsleep(const std::vector<Rigidbody*>& parts) {
    for (Rigidbody* part : parts)
      if (!part->IsSleeping()) return false;
    return true;
  }
};

TEST_F(DebrisRestTest, AKilledEnemyRestingOnTheGroundIsPutToSleepAndWakesWhenStruck) {
  TestEnemy e = MakeEnemy("Enemy", {0, 0, 0}, "{}", R"({"directionalReaction": 0.05})");
  Frame();
  e.body->ExecuteInitialHit({0, 1, 0});
  auto* rest = e.root->GetComponent<DebrisRest>();
  ASSERT_NE(rest, nullptr);
  RunFor(0.2);
  EXPECT_FALSE(AllAsleep(e.parts)) << "still flying";
  RunFor(6);
  EXPECT_TRUE(AllAsleep(e.parts));
  EXPECT_GE(rest->SleepCount(), 1);
  // Taken before the push, so a second sleep shows as a higher count.
  int slept = rest->SleepCount();
  Vec3 at = e.parts[0]->Position();
  e.parts[0]->AddForce({0, 3, 0}, Engine::ForceMode::Impulse);
  EXPECT_FALSE(e.parts[0]->IsSleeping());
  RunFor(0.1);
  EXPECT_GT(e.parts[0]->Position().y, at.y) << "a push still moves it";
  RunFor(6);
  EXPECT_TRUE(e.parts[0]->IsSleeping());
  EXPECT_GT(rest->SleepCount(), slept);
  EXPECT_EQ(e.parts[0]->GetGameObject().Layer(), 11) << "still debris";
}

TEST_F(DebrisRestTest, PartsThatWillBeRemovedAreNotWatched) {
  TestFurniture f =
      MakeFurniture("Crate", {0, 0, 0}, {{0, 0.25f, 0}}, R"({"destroyBehavior": "ExplodeLater"})");
  Frame();
  f.furniture->ExecuteInitialHit({0, 0.25f, 0});
  EXPECT_EQ(f.root->GetComponent<DebrisRest>(), nullptr);
}

TEST_F(DebrisRestTest, ASleepingPartStillTakesTheSecondTouch) {
  level->facing = {0, 0, 0};
  TestFurniture f = MakeFurniture("Crate", {0, 0, 0}, {{0, 0.25f, 0}, {3, 0.25f, 0}},
                                  R"({"destroyBehavior": "ExplodeOnSecondPlayerTouch"})");
  Frame();
  f.furniture->ExecuteInitialHit({0, 0.25f, 0});
  RunFor(3);
  ASSERT_TRUE(AllAsleep(f.parts));
  // The player comes to part 0 at x = 0, while part 1 at x = 3 stays out of reach and must
  // survive.
  level->playerRb->SetPosition({0, -0.8f, 0});
  RunFor(0.5);
  EXPECT_EQ(W().FindObject("Crate/CratePart0"), nullptr);
  EXPECT_NE(W().FindObject("Crate/CratePart1"), nullptr);
}

}  // namespace
}  // namespace GameplayTests
