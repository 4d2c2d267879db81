/*
 * Checks how furniture, walls and bombs break, and how one break sets off others. Kicked furniture
 * throws its parts along the level's facing and strikes its linked enemies, a wall pushes its
 * parts according to their distance from the contact, and a blast throws what it finds in its
 * radius. The fixtures build on one another and share the player, the facing and the level's
 * record of events. Chained blasts go through BlastChain, a stack of tasks that is worked off
 * within the call that started it.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine/content/tree_builder.hpp"
#include "game/destruction/blast_chain.hpp"
#include "game/destruction/explode_on_destructible_destroy.hpp"
#include "game/destruction/gameplay_fixture.hpp"

namespace GameplayTests {
namespace {

class FurnitureTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    MakePlayer({0, 0, -5});
    // The player stands at z = -5 while the facing is +x, so a throw along the facing can be told
    // from a push away from the player.
    level->facing = {1, 0, 0};
  }
};

TEST_F(FurnitureTest, AKickThrowsThePartsAlongTheFacingAndStrikesTheLinkedEnemies) {
  level->tuning.InitialSphereRadius = 1.2f;  // reaches the hips from the root
  TestEnemy left = MakeEnemy("Left", {-3, 0, 2});
  TestEnemy right = MakeEnemy("Right", {3, 0, 2});
  TestFurniture table = MakeFurniture("Table", {0, 0, 0}, {{0, 0.5f, 0}, {0, 1, 0}});
  // The order of the names matters: ElementsAre below expects the kick's effect first, then
  // Left's, then Right's.
  Read(*table.furniture, R"({"linkedEnemies": ["Left", "Right"], "upwardsReaction": 0.5})");
  Frame();
  for (Rigidbody* part : table.parts) EXPECT_TRUE(part->IsKinematic());
  table.furniture->ExecuteInitialHit({0, 0.5f, 0});
  for (Rigidbody* part : table.parts) {
    EXPECT_FALSE(part->IsKinematic());
    EXPECT_EQ(part->GetGameObject().Layer(), 11);
    // 70 × 10 along the facing; 70 × 10 × 0.5 up; unit mass.
    EXPECT_NEAR(part->Velocity().x, 700, 1);
    EXPECT_NEAR(part->Velocity().y, 350, 1);
  }
  EXPECT_TRUE(table.furniture->DestroyedFromPlayer);
  EXPECT_TRUE(left.body->DestroyedFromPlayer);
  EXPECT_TRUE(right.body->DestroyedFromPlayer);
  // The kick's effect, then one at each linked enemy's root.
  EXPECT_THAT(level->hitEffects,
              testing::ElementsAre(Vec3(0, 0.5f, 0), Vec3(-3, 0, 2), Vec3(3, 0, 2)));
}

TEST_F(FurnitureTest, PassThroughDebrisGoesToLayerTwelve) {
  TestFurniture f =
      MakeFurniture("Crate", {0, 0, 0}, {{0, 0.5f, 0}}, R"({"debrisPassThroughEnemies": true})");
  Frame();
  f.furniture->ExecuteInitialHit({0, 0.5f, 0});
  EXPECT_EQ(f.parts[0]->GetGameObject().Layer(), 12);
}

TEST_F(FurnitureTest, FlyingDebrisDoesNothingToFurniture) {
  TestFurniture thrown = MakeFurniture("Thrown", {5, 0, 0}, {{5, 0.5f, 0}});
  TestFurniture standing = MakeFurniture("Standing", {0, 0, 0}, {{0, 0.5f, 0}});
  Frame();
  thrown.furniture->ExecuteInitialHit({5, 0.5f, 0});
  // The thrown part is on layer 11 and was destroyed by the player, which is enough to kill an
  // enemy that allows it. Furniture has to ignore the same contact.
  standing.furniture->SignalCollision(standing.parts[0]->GetGameObject(),
                                      thrown.parts[0]->GetGameObject(), {0, 0.5f, 0});
  EXPECT_FALSE(standing.furniture->Destroyed());
  EXPECT_TRUE(standing.parts[0]->IsKinematic());
}

/// A wall of two parts (at height 0.5 and 10) behind the hit collider on its root.
class WallTest : public FurnitureTest {
 protected:
  struct TestWall {
    GameObject* root;
    DestructibleWall* wall;
    std::vector<Rigidbody*> parts;
  };
  // The hit box spans heights 0 to 3 and x from -0.1 to 0.1, so a runner coming from the left at
  // height 1 meets it before the bricks at x = 0.5. The brick at height 10 gives the distance and
  // delay rules a second, far value.
  TestWall MakeWall(const std::string& json) {
    W().BeginBatch();
    TestWall w;
    w.root = &Object("Wall", {0, 0, 0}, nullptr, 14);
    auto& hit = w.root->AddComponent<Engine::BoxCollider>();
    hit.SetSize({0.2f, 3, 4});
    hit.SetCenter({0, 1.5f, 0});
    w.wall = &w.root->AddComponent<DestructibleWall>();
    Read(*w.wall, json);
    for (float y : {0.5f, 10.0f}) {
      // The name is built before the push, so the size still counts the earlier bricks: Brick0 at
      // height 0.5, Brick1 at 10. Tests look them up by these names.
      GameObject& part = Object("Brick" + std::to_string(w.parts.size()), {0.5f, y, 0}, w.root, 14);
      w.parts.push_back(&Body(part, Vec3(0.4f)));
    }
    W().EndBatch();
    return w;
  }
  /// A dynamic body on `layer` flying at the wall from the left.
  Rigidbody& Throw(int layer, GameObject* parent = nullptr) {
    GameObject& go = Object("Runner", {-1, 1, 0}, parent, layer);
    Rigidbody& rb = Body(go, Vec3(0.5f));
    rb.SetUseGravity(false);
    rb.SetVelocity({20, 0, 0});
    return rb;
  }
  void RunUntilBroken(DestructibleWall& wall) {
    for (int i = 0; i < 60 && !wall.Destroyed(); ++i) Frame();
  }
  int endEvents = 0;
};

TEST_F(WallTest, APlayerBreakPushesByDistanceShakesAndEndsHalfASecondLater) {
  TestWall w = MakeWall(R"({"destroyBehavior": "ExplodeLater"})");
  w.wall->OnDestroyEvent.AddListener(Engine::Delegate<>::From([this] { ++endEvents; }));
  Frame();
  for (Rigidbody* part : w.parts) EXPECT_TRUE(part->IsKinematic());
  std::vector<Vec3> velocities;
  // The speeds are copied at the moment the shake is recorded, during the break itself. Read after
  // the frame, they could already have been altered by gravity or collisions.
  level->onRecord = [&](const std::string& entry) {
    if (entry != "shake") return;
    for (Rigidbody* part : w.parts) velocities.push_back(part->Velocity());
  };
  Throw(10);
  RunUntilBroken(*w.wall);
  ASSERT_TRUE(w.wall->DestroyedFromPlayer);
  double brokeAt = W().Time().timeAsDouble();
  ASSERT_EQ(level->hitEffects.size(), 1u) << "the player's hit effect at the contact";
  Vec3 contact = level->hitEffects[0];
  ASSERT_EQ(velocities.size(), 2u);
  // With a contact near (-0.1, 1, 0), the low brick is about 0.8 away and gets 70 / 1.8, about 39.
  // The high one is about 9 away and gets 70 / 10, about 7. Adding 1 to the distance keeps the
  // push finite at zero.
  for (size_t i = 0; i < 2; ++i) {
    float d = glm::distance(w.parts[i]->Position(), contact);
    EXPECT_NEAR(velocities[i].x, 70 / (d + 1), 0.5f) << i;
    EXPECT_EQ(w.parts[i]->GetGameObject().Layer(), 11);
  }
  EXPECT_GT(velocities[0].x, velocities[1].x * 4) << "the near part flies hardest";
  EXPECT_EQ(level->Count("shake"), 1);
  EXPECT_EQ(w.root->GetComponent<Engine::BoxCollider>(), nullptr);
  RunFor(0.45);
  EXPECT_EQ(endEvents, 0);
  RunFor(0.1);
  EXPECT_EQ(endEvents, 1);
  (void)brokeAt;
}

TEST_F(WallTest, PartsGoAfterADelayThatGrowsWithTheirHeight) {
  // The delay of 50 must have no say here. The expected times fit 2 s plus 0.1 s per unit of
  // height, so 2.05 s and 3 s before the spread, and the 4 s loop would end long before 50.
  TestWall w = MakeWall(R"({"destroyBehavior": "ExplodeLater", "destroyLaterDelay": 50})");
  for (Rigidbody* part : w.parts) part->SetUseGravity(false);
  Frame();
  Throw(10);
  RunUntilBroken(*w.wall);
  double brokeAt = W().Time().timeAsDouble();
  double lowGone = -1, highGone = -1;
  while (W().Time().timeAsDouble() < brokeAt + 4) {
    Frame();
    double t = W().Time().timeAsDouble() - brokeAt;
    // A value of -1 means the brick is still there, so the time is stored once, on the first frame
    // in which the lookup fails.
    if (lowGone < 0 && !W().FindObject("Wall/Brick0")) lowGone = t;
    if (highGone < 0 && !W().FindObject("Wall/Brick1")) highGone = t;
  }
  // Height 0.5: 2.05 s × 0.8..1.1; height 10: 3 s × 0.8..1.1; each then 0.17 s.
  EXPECT_GE(lowGone, 2.05 * 0.8 + 0.17 - 0.02);
  // The ranges are 1.81 to 2.43 s for the low brick and 2.57 to 3.47 s for the high one. They do
  // not overlap, and the small extra terms allow for frame steps.
  EXPECT_LE(lowGone, 2.05 * 1.1 + 0.17 + 0.04);
  EXPECT_GE(highGone, 3 * 0.8 + 0.17 - 0.02);
  EXPECT_LE(highGone, 3 * 1.1 + 0.17 + 0.04);
}

TEST_F(WallTest, AFlyingEnemyBreaksAWallThatAllowsItWithoutTheHitEffect) {
  TestWall w = MakeWall(R"({"canBeBounceDestroyed": true})");
  TestEnemy enemy = MakeEnemy("Enemy", {-3, 0, 3});
  Frame();
  // The enemy stands at z = 3, clear of the flight along z = 0. The runner qualifies by being on
  // layer 11 under an enemy's root, even though that enemy is still alive.
  Rigidbody& bone = Throw(11, enemy.root);
  (void)bone;
  RunUntilBroken(*w.wall);
  EXPECT_TRUE(w.wall->DestroyedFromPlayer);
  EXPECT_TRUE(level->hitEffects.empty());
  EXPECT_EQ(level->Count("shake"), 1);
}

TEST_F(WallTest, OtherBodiesLeaveTheWallStanding) {
  struct Case {
    const char* json;
    bool enemy;
    int layer;
  };
  // The first case lacks the wall's permission, the second an enemy as owner, and the third both
  // the owner and layer 11.
  for (const Case& c :
       {Case{R"({})", true, 11}, Case{R"({"canBeBounceDestroyed": true})", false, 11},
        Case{R"({"canBeBounceDestroyed": true})", false, 0}}) {
    TestWall w = MakeWall(c.json);
    TestEnemy enemy = MakeEnemy("Enemy", {-3, 0, 3});
    Frame();
    Throw(c.layer, c.enemy ? enemy.root : nullptr);
    Frames(30);
    EXPECT_FALSE(w.wall->Destroyed()) << c.json << " enemy " << c.enemy << " layer " << c.layer;
    // The cases share one world and reuse the same names. A runner under the enemy goes with it, a
    // free one is removed by name, and a frame runs before the next case builds its objects.
    W().Destroy(*w.root);
    W().Destroy(*enemy.root);
    if (GameObject* runner = W().FindObject("Runner")) W().Destroy(*runner);
    Frame();
  }
}

TEST_F(WallTest, AGuardKeepsTheHitColliderOffUntilItIsKilled) {
  TestWall w = MakeWall("{}");
  Read(*w.wall, R"({"hitCollider": {"object": "Wall", "component": "BoxCollider"}})");
  TestEnemy guard = MakeEnemy("Guard", {-3, 0, 3}, R"({"wallToEnable": "Wall"})");
  Frame();
  ASSERT_NE(w.wall->HitCollider(), nullptr);
  EXPECT_FALSE(w.wall->HitCollider()->Enabled()) << "off although the template had it on";
  // This pins the order within the kill: the collider is still off when the death is recorded, and
  // on by the time the call returns.
  level->onRecord = [&](const std::string& entry) {
    if (entry == "die") {
      EXPECT_FALSE(w.wall->HitCollider()->Enabled());
    }
  };
  guard.body->ExecuteInitialHit({-3, 1, 3});
  EXPECT_TRUE(w.wall->HitCollider()->Enabled());
  w.wall->SetWallCollider(false);
  EXPECT_FALSE(w.wall->HitCollider()->Enabled());
}

/// Furniture carrying blasts, queried on the environment and enemy layers.
class BlastTest : public FurnitureTest {
 protected:
  TestFurniture Bomb(const std::string& name, Vec3 at, const std::string& blast = "{}") {
    return MakeFurniture(name, at, {at + Vec3(0, 0.5f, 0)}, "{}", [&](GameObject& root) {
      Read(root.AddComponent<ExplodeOnDestructibleDestroy>(), blast);
    });
  }
  /// A single-part target whose root sits on its part.
  TestFurniture Target(const std::string& name, Vec3 at) {
    TestFurniture f = MakeFurniture(name, at, {at});
    f.parts[0]->SetUseGravity(false);
    return f;
  }
};

TEST_F(BlastTest, ThePushFallsWithDistanceAndTheLiftDoesNot) {
  // A zero facing removes the furniture's own throw, which would otherwise add to the blast's push
  // along x and spoil the ratios.
  level->facing = {0, 0, 0};
  TestFurniture bomb = Bomb("Bomb", {0, 0, 0});
  TestFurniture half = Target("Half", {5, 0, 0});
  TestFurniture near = Target("Near", {0, 0, -2.5f});
  Frame();
  bomb.furniture->ExecuteInitialHit({0, 0.5f, 0});
  ASSERT_TRUE(half.furniture->DestroyedFromPlayer);
  ASSERT_TRUE(near.furniture->DestroyedFromPlayer);
  // One random factor scales both pushes of a collider: the ratio of outward to upward speed
  // is 70 × 20 × (1 − r / 10) against 70 × 5, whatever the factor.
  Vec3 h = half.parts[0]->Velocity();
  Vec3 n = near.parts[0]->Velocity();
  // At distance 5 the ratio is 20 × 0.5 / 5 = 2, and at 2.5 it is 20 × 0.75 / 5 = 3. The second
  // target lies towards -z, hence the minus sign.
  EXPECT_NEAR(h.x / h.y, 4 * 0.5f, 1e-3f) << "half the push at half the radius";
  EXPECT_NEAR(-n.z / n.y, 4 * 0.75f, 1e-3f);
  float factor = h.y / (70 * 10 * 5);
  EXPECT_GE(factor, 0.7f - 1e-4f);
  EXPECT_LE(factor, 1.3f + 1e-4f);
  EXPECT_EQ(half.parts[0]->GetGameObject().Layer(), 11);
}

TEST_F(BlastTest, AnEntityWhoseRootLiesBeyondTheRadiusIsPulledIn) {
  level->facing = {0, 0, 0};
  TestFurniture bomb = Bomb("Bomb", {0, 0, 0}, R"({"upwardsForce": 0})");
  // The part is inside the sphere, the root 12 units out.
  TestFurniture far = MakeFurniture("Far", {12, 0, 0}, {{9, 0, 0}});
  far.parts[0]->SetUseGravity(false);
  Frame();
  bomb.furniture->ExecuteInitialHit({0, 0.5f, 0});
  EXPECT_TRUE(far.furniture->Destroyed());
  EXPECT_LT(far.parts[0]->Velocity().x, -50);
}

TEST_F(BlastTest, EnemiesAreThrownAndWallsAreNot) {
  level->facing = {0, 0, 0};
  TestFurniture bomb = Bomb("Bomb", {0, 0, 0});
  TestEnemy enemy = MakeEnemy("Enemy", {3, 0, 0});
  // The wall is 3 away, exactly as near as the enemy, so it is spared for its kind and not for its
  // distance.
  W().BeginBatch();
  GameObject& wallRoot = Object("Wall", {0, 0, 3}, nullptr, 14);
  auto& wall = wallRoot.AddComponent<DestructibleWall>();
  Body(Object("Brick", {0, 0.5f, 3}, &wallRoot, 14), Vec3(0.4f));
  W().EndBatch();
  Frame();
  bomb.furniture->ExecuteInitialHit({0, 0.5f, 0});
  EXPECT_TRUE(enemy.body->DestroyedFromPlayer);
  EXPECT_EQ(level->Count("die"), 1);
  EXPECT_FALSE(wall.Destroyed());
}

TEST_F(BlastTest, TwoBombsInReachSetEachOtherOffAndEachBlastsOnce) {
  TestFurniture a = Bomb("A", {0, 0, 0});
  TestFurniture b = Bomb("B", {4, 0, 0});
  int aBlasts = 0, bBlasts = 0;
  a.furniture->OnDestroySelf.Add(Engine::Delegate<>::From([&] { ++aBlasts; }));
  b.furniture->OnDestroySelf.Add(Engine::Delegate<>::From([&] { ++bBlasts; }));
  Frame();
  a.furniture->ExecuteInitialHit({0, 0.5f, 0});
  EXPECT_TRUE(b.furniture->Destroyed());
  EXPECT_EQ(aBlasts, 1);
  EXPECT_EQ(bBlasts, 1);
  EXPECT_TRUE(a.root->GetComponent<ExplodeOnDestructibleDestroy>()->Fired());
  EXPECT_TRUE(b.root->GetComponent<ExplodeOnDestructibleDestroy>()->Fired());
}

TEST_F(BlastTest, AChainOfFiftyRunsInOneCallEachBlastOnce) {
  std::vector<TestFurniture> row;
  std::vector<int> blasts(50, 0);
  for (int i = 0; i < 50; ++i) {
    // The pieces stand 1 apart, so a radius of 1.2 takes in the next root but not the one after
    // it, at 2.
    row.push_back(Bomb("Bomb" + std::to_string(i), {static_cast<float>(i), 0, 0},
                       R"({"influenceRadius": 1.2})"));
    row.back().furniture->OnDestroySelf.Add(
        Engine::Delegate<>::From([&blasts, i] { ++blasts[static_cast<size_t>(i)]; }));
  }
  Frame();
  // Each blast reaches only the next piece: a chain 50 deep.
  row[0].furniture->ExecuteInitialHit({0, 0.5f, 0});
  for (size_t i = 0; i < 50; ++i) {
    EXPECT_EQ(blasts[i], 1) << i;
    EXPECT_TRUE(row[i].furniture->DestroyedFromPlayer) << i;
    EXPECT_TRUE(row[i].root->GetComponent<ExplodeOnDestructibleDestroy>()->Fired()) << i;
  }
  // No frame has run since the kick, so all fifty blasts finished inside that call and left the
  // stack empty for the next one.
  EXPECT_EQ(BlastChain::Of(W()).Depth(), 0u);
  EXPECT_FALSE(BlastChain::Of(W()).Running());
}

TEST_F(BlastTest, LinkedEnemiesOfAChainedPieceAreStruckAfterItsBlast) {
  // The second bomb's blast throws its linked enemy straight out along x before the link
  // strikes it; the link alone would push it from the player, along +z as well.
  level->facing = {0, 0, 0};
  // A link strikes at the enemy's root, so the sphere must reach the hips at height 1. If it
  // missed them, an early link would do no harm and the order could not be seen.
  level->tuning.InitialSphereRadius = 2;
  TestEnemy linked = MakeEnemy("Linked", {6, 0, 0});
  TestFurniture first = Bomb("First", {0, 0, 0}, R"({"influenceRadius": 3})");
  TestFurniture second = Bomb("Second", {2, 0, 0}, R"({"influenceRadius": 5})");
  Read(*second.furniture, R"({"linkedEnemies": ["Linked"]})");
  Frame();
  first.furniture->ExecuteInitialHit({0, 0.5f, 0});
  ASSERT_TRUE(linked.body->DestroyedFromPlayer);
  EXPECT_GT(linked.parts[0]->Velocity().x, 50);
  // The link would push from the player at z = -5 along (6, 0, 5). With z at 0, the enemy must
  // have been dead already when the link came, so that strike added its effect and no speed.
  EXPECT_NEAR(linked.parts[0]->Velocity().z, 0, 1e-3f) << "thrown by the blast, not the link";
  EXPECT_EQ(level->hitEffects.size(), 2u) << "the kick and the (late) link";
}

TEST(BlastChainOrder, TasksPushedDuringAStepRunBeforeItGoesOnAndInsertsRunAfterThem) {
  Engine::World world;
  BlastChain& chain = BlastChain::Of(world);
  std::vector<std::string> log;
  int outer = 0;
  // Pushing onto an idle chain runs the task at once and returns when the stack is empty. A task
  // that returns false is called again: outer gives false at count 1 and true at count 2.
  chain.Push([&] {
    log.push_back("outer" + std::to_string(outer));
    if (outer == 0) {
      // Taken before inner is pushed, the mark is the slot directly above outer. Insert puts its
      // task there, underneath inner, and since the top runs first the order is inner, after
      // inner, then outer again.
      size_t mark = chain.Depth();
      chain.Push([&] {
        log.push_back("inner");
        return true;
      });
      chain.Insert(mark, [&] {
        log.push_back("after inner");
        return true;
      });
    }
    return ++outer == 2;
  });
  EXPECT_THAT(log, testing::ElementsAre("outer0", "inner", "after inner", "outer1"));
  EXPECT_EQ(chain.Depth(), 0u);
}

TEST_F(BlastTest, ValidationRejectsANonPositiveRadius) {
  // The push divides the distance by the radius, so zero has to be turned away when the content is
  // checked.
  TestFurniture bomb = Bomb("Bomb", {0, 0, 0}, R"({"influenceRadius": 0})");
  Engine::ContentReport checks;
  Engine::RunTypeValidators(
      *Engine::TypeRegistry::Instance().Find(typeid(ExplodeOnDestructibleDestroy)),
      *bomb.root->GetComponent<ExplodeOnDestructibleDestroy>(), checks, "templates/bomb.json",
      "/components/1");
  EXPECT_THAT(checks.Text(), testing::HasSubstr("/components/1/influenceRadius"));
}

}  // namespace
}  // namespace GameplayTests
