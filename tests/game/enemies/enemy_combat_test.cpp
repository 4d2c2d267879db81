/*
 * Checks how enemies aim and shoot at the player, and how projectiles fly, hit and return to the
 * pool. A pooled projectile template is built in code and the shooter gets its combat settings as
 * JSON; the tests then step the world and look at the projectiles that have appeared. The shooting
 * tests leave the timing to the component's own repeating attempts and gather shots after each
 * frame, so a shot's time is known to about one frame. The projectile tests launch by hand through
 * the pool and follow one instance until it is handed back.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/content/tree_builder.hpp"
#include "engine/pool/pool.hpp"
#include "engine/pool/pooled_object.hpp"
#include "game/destruction/gameplay_fixture.hpp"
#include "game/enemies/boss_combat.hpp"
#include "game/enemies/bullet_controller.hpp"
#include "game/enemies/enemy_combat.hpp"

namespace GameplayTests {
namespace {

/// The projectile template "fx/bullet": a trigger on layer 15 with its body as first child
/// and an inactive impact effect.
class ShootingTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    // The asset store takes ownership of the template; `bullet` only points at it for later
    // spawns.
    bullet = &static_cast<const Engine::Template&>(
        W().Assets().Add(std::make_unique<Engine::FunctionTemplate>(
                             [this](Engine::World& w, Engine::Transform* parent) -> GameObject& {
                               GameObject& root = w.CreateObject("Bullet", parent);
                               root.SetLayer(15);
                               auto& sphere = root.AddComponent<Engine::SphereCollider>();
                               sphere.SetRadius(0.1f);
                               sphere.SetIsTrigger(true);
                               auto& controller = root.AddComponent<BulletController>();
                               // The order of the two children matters: `Clean` reads child 0 as
                               // the body and child 1 as the impact effect.
                               w.CreateObject("Body", &root.GetTransform());
                               GameObject& boom = w.CreateObject("Explosion", &root.GetTransform());
                               boom.SetActive(false);
                               // Read once the children exist, because the JSON refers to one of
                               // them by name.
                               Read(controller, R"({"explosionHolder": "Explosion"})", &root);
                               return root;
                             }),
                         "fx/bullet"));
  }

  /// A shooter at the origin with its muzzle 1.5 above the root (on the turning axis).
  TestEnemy Shooter(const std::string& json, bool boss = false) {
    return MakeEnemy("Shooter", {0, 0, 0}, "{}", "{}", [&](GameObject& root) {
      Object("Muzzle", {0, 1.5f, 0}, &root, 8);
      EnemyCombat& combat =
          boss ? root.AddComponent<BossCombat>() : root.AddComponent<EnemyCombat>();
      Read(combat, json);
    });
  }
  // The pivot path matches only a root called "Shooter" with a child "Muzzle", which is what
  // `Shooter` builds; renaming either breaks the reference.
  static std::string Combat(float rate, float radius) {
    return R"({"shootRate": )" + std::to_string(rate) + R"(, "detectionRadius": )" +
           std::to_string(radius) +
           R"(, "projectileTemplate": "fx/bullet", "shootPivot": "Shooter/Muzzle"})";
  }

  /// Each frame, notes the projectiles handed out since the last call.
  struct Shot {
    // World time in seconds after the frame in which the shot was first seen, so up to one frame
    // late.
    double at;
    BulletController* bullet;
    Vec3 direction;
  };
  void Collect() {
    for (BulletController* b : W().FindAll<BulletController>()) {
      // The pool hands instances out again, so the address alone would hide a second shot from the
      // same object. Pairing it with the life count makes each hand-out a new key.
      uint32_t life = b->GetGameObject().GetComponent<Engine::PooledObject>()->Life();
      auto key = std::make_pair(static_cast<const void*>(b), life);
      if (!known.insert(key).second) continue;
      shots.push_back({W().Time().timeAsDouble(), b, b->Direction()});
    }
  }
  void RunCollecting(double seconds) {
    double end = W().Time().timeAsDouble() + seconds;
    // The small margin keeps rounding in the summed frame times from adding one more frame.
    while (W().Time().timeAsDouble() < end - 1e-9) {
      Frame();
      Collect();
    }
  }

  const Engine::Template* bullet = nullptr;
  std::set<std::pair<const void*, uint32_t>> known;
  std::vector<Shot> shots;
};

TEST_F(ShootingTest, OutOfRangeNothingTurnsNorFiresAndTheAttemptsGoOn) {
  Rigidbody& player = MakePlayer({0, 0, 20});
  TestEnemy e = Shooter(Combat(0.5f, 10));
  Frame();
  Engine::Quat facing = e.root->GetTransform().Rotation();
  // The player is 20 away against a radius of 10. Attempts start about 1 s in and repeat every 0.5
  // s, so several pass here without effect.
  RunCollecting(3);
  EXPECT_TRUE(shots.empty());
  EXPECT_EQ(e.root->GetTransform().Rotation(), facing);
  player.SetPosition({0, 0, 8});
  RunCollecting(1);
  // A shot leaves 0.3 s after its attempt, at the end of the turn. The attempt at about 3.5 s
  // fires at 3.8 s; a later one has no time to finish before 4 s.
  ASSERT_EQ(shots.size(), 1u) << "the next attempt fires";
  // Aimed at a point one unit above the body, from the muzzle.
  EXPECT_NEAR(glm::length(shots[0].direction - Engine::Normalize(Vec3(0, -0.5f, 8))), 0, 1e-4f);
}

TEST_F(ShootingTest, TwoAttemptsWithinTheTurnDropTheFirstShot) {
  Rigidbody& player = MakePlayer({0, 0, 8});
  // The 0.2 s rate is shorter than the 0.3 s turn, so a new attempt in range arrives before the
  // previous one can fire.
  TestEnemy e = Shooter(Combat(0.2f, 10));
  Frame();
  double start = W().Time().timeAsDouble();
  // Attempts fall at about 1.0, 1.2 and 1.4 s, so this span ends inside the first turn.
  RunCollecting(1.1);  // the first attempt aimed at (0, 0, 8)
  player.SetPosition({4, 0, 6});
  RunCollecting(0.2);  // the second aims at (4, 0, 6) and drops the first
  player.SetPosition({0, 0, 30});
  RunCollecting(1);  // out of range from the third attempt on
  ASSERT_EQ(shots.size(), 1u);
  // The second attempt at 1.2 s plus the 0.3 s turn. A surviving first shot would have left at 1.3
  // s, outside the tolerance.
  EXPECT_NEAR(shots[0].at - start, 1.2 + 0.3, 0.05);
  EXPECT_NEAR(glm::length(shots[0].direction - Engine::Normalize(Vec3(4, -0.5f, 6))), 0, 1e-4f);
  // The level direction (4, 0, 6) has length sqrt(16 + 36), so x is about 0.555; the downward
  // slope of the aim plays no part.
  EXPECT_NEAR(e.root->GetTransform().Forward().x, 4 / std::sqrt(52.0f), 1e-3f)
      << "turned to the aim, level";
  EXPECT_EQ(e.animator->GetBool(EnemyCombat::Shoot), true);
  EXPECT_THAT(e.animator->GetInteger(EnemyCombat::ShootVariation), testing::AnyOf(0, 1));
}

TEST_F(ShootingTest, ABossFiresAFanOfThreeTwoTenthsApart) {
  MakePlayer({0, 0, 8});
  // With a rate of 5 s only one attempt fits into the 2 s run, so the three shots all belong to
  // one fan.
  TestEnemy e = Shooter(Combat(5, 10), true);
  Frame();
  RunCollecting(2);
  ASSERT_EQ(shots.size(), 3u);
  // The tolerance is one and a half frames at 60 per second, since shots can only be seen on frame
  // boundaries.
  EXPECT_NEAR(shots[1].at - shots[0].at, 0.2, 1.5 / 60);
  EXPECT_NEAR(shots[2].at - shots[1].at, 0.2, 1.5 / 60);
  Vec3 first = shots[0].direction;
  EXPECT_NEAR(glm::length(first - Engine::Normalize(Vec3(0, -0.5f, 8))), 0, 1e-4f);
  // Both side shots are measured from the first: 5 degrees to one side, then 5 to the other, not
  // 10 back from the second.
  EXPECT_NEAR(Engine::SignedAngle(first, shots[1].direction, Engine::kUp), 5, 1e-2f);
  EXPECT_NEAR(Engine::SignedAngle(first, shots[2].direction, Engine::kUp), -5, 1e-2f);
  // Turned about the vertical only: the height of the aim is kept.
  EXPECT_NEAR(shots[1].direction.y, first.y, 1e-5f);
}

TEST_F(ShootingTest, OutsidePlayNothingIsFiredButFlyingProjectilesStillHit) {
  MakePlayer({0, 0, 6});
  TestEnemy e = Shooter(Combat(0.5f, 10));
  Frame();
  // Stops just after the shot leaves at about 1.3 s. At 20 units per second it has covered about
  // one of the 6 units to the player.
  RunCollecting(1.35);
  ASSERT_EQ(shots.size(), 1u);
  level->active = false;
  RunCollecting(3);
  EXPECT_EQ(shots.size(), 1u) << "no new shot outside play";
  EXPECT_EQ(level->playerHits, 1) << "the one in flight reached the player";
  EXPECT_EQ(Haptics().Count(Engine::HapticImpact::Heavy), 1);
}

TEST_F(ShootingTest, ADeadShooterFiresTheShotUnderWayThenStopsAtItsNextAttempt) {
  MakePlayer({0, 0, 8});
  TestEnemy e = Shooter(Combat(1, 10));
  auto* combat = e.root->GetComponent<EnemyCombat>();
  Frame();
  RunCollecting(1.1);
  ASSERT_TRUE(combat->Seq().IsActive()) << "the turn of the first attempt is running";
  // Kills the enemy about 0.1 s into its 0.3 s turn.
  e.body->ExecuteInitialHit(e.parts[0]->GetTransform().Position());
  ASSERT_TRUE(e.controller->IsDead());
  RunCollecting(0.5);
  EXPECT_EQ(shots.size(), 1u) << "a turn already under way still fires";
  // The time is about 1.6 s and the next attempt is due at 2 s, so the repeat is still scheduled
  // although the enemy is dead.
  EXPECT_TRUE(combat->IsInvoking("TryShoot"));
  RunCollecting(1);
  EXPECT_FALSE(combat->IsInvoking("TryShoot")) << "cancelled at the next attempt";
  RunCollecting(3);
  EXPECT_EQ(shots.size(), 1u);
}

TEST_F(ShootingTest, ValidationRejectsANonPositiveRateNamingTheField) {
  MakePlayer({0, 0, 8});
  TestEnemy e = Shooter(R"({"shootRate": 0, "detectionRadius": 10})");
  Engine::ContentReport checks;
  // The file name and the component path are only labels passed in; the validator adds the field
  // name, which the checks below look for.
  Engine::RunTypeValidators(*Engine::TypeRegistry::Instance().Find(typeid(EnemyCombat)),
                            *e.root->GetComponent<EnemyCombat>(), checks, "templates/shooter.json",
                            "/components/2");
  // One error only, although the JSON also leaves out the projectile template and the muzzle.
  ASSERT_EQ(checks.Errors().size(), 1u) << checks.Text();
  EXPECT_THAT(checks.Text(), testing::HasSubstr("templates/shooter.json"));
  EXPECT_THAT(checks.Text(), testing::HasSubstr("/components/2/shootRate"));
  // Made by hand anyway, it warns and never schedules a zero-rate repeat.
  Frame();
  EXPECT_TRUE(W().Log().Contains("shootRate must be greater than 0"));
  EXPECT_FALSE(e.root->GetComponent<EnemyCombat>()->IsInvoking("TryShoot"));
}

/// The projectile on its own, launched by hand.
class BulletTest : public ShootingTest {
 protected:
  // The reference stays usable after the projectile goes back, which is how the tests can ask
  // `InPool` about it.
  BulletController& Fire(Vec3 from, Vec3 direction) {
    auto* b = Pool().Spawn<BulletController>(*bullet, from, Engine::kIdentity);
    b->Launch(from, direction);
    return *b;
  }
  // True when a projectile looks freshly launched, with none of the changes a hit makes left over.
  static bool Clean(BulletController& b) {
    GameObject& go = b.GetGameObject();
    return go.GetComponent<Engine::Collider>()->Enabled() &&
           go.GetTransform().GetChild(0)->GetGameObject().ActiveSelf() &&
           !go.GetTransform().GetChild(1)->GetGameObject().ActiveSelf();
  }
  static bool InPool(BulletController& b) {
    return b.GetGameObject().GetComponent<Engine::PooledObject>()->InPool();
  }
};

TEST_F(BulletTest, FliesStraightThroughEverythingButThePlayerAndGoesBackAfterTenSeconds) {
  TestEnemy e = MakeEnemy("Enemy", {0, 0, 5});
  MakeFurniture("Crate", {0, 0, 10}, {{0, 1, 10}});
  Frame();
  BulletController& b = Fire({0, 1, 0}, {0, 0, 1});
  double launched = W().Time().timeAsDouble();
  RunFor(1);
  Vec3 p = b.GetTransform().Position();
  // One second of flight at 20 units per second, past the enemy at 5 and the crate at 10. The
  // tolerance covers about one and a half frames of travel.
  EXPECT_NEAR(p.z, 20, 0.5f);
  EXPECT_NEAR(p.x, 0, 1e-5f);
  EXPECT_TRUE(b.Moving());
  EXPECT_FALSE(e.body->Destroyed());
  while (!InPool(b)) Frame();
  EXPECT_NEAR(W().Time().timeAsDouble() - launched, 10, 0.05);
}

TEST_F(BulletTest, AHitStopsHidesExplodesAndCostsAHitPointThenGoesBackTwoSecondsLater) {
  MakePlayer({0, 0, 4});
  Frame();
  BulletController& b = Fire({0, 1, 0}, {0, 0, 1});
  // Thirty frames are half a second, or 10 units of flight, ample for a player 4 away. The limit
  // makes a miss fail instead of looping forever.
  for (int i = 0; i < 30 && level->playerHits == 0; ++i) Frame();
  ASSERT_EQ(level->playerHits, 1);
  GameObject& go = b.GetGameObject();
  EXPECT_FALSE(b.Moving());
  EXPECT_FALSE(go.GetComponent<Engine::Collider>()->Enabled());
  EXPECT_FALSE(go.GetTransform().GetChild(0)->GetGameObject().ActiveSelf());
  EXPECT_TRUE(go.GetTransform().GetChild(1)->GetGameObject().ActiveSelf());
  EXPECT_EQ(Haptics().Count(Engine::HapticImpact::Heavy), 1);
  Vec3 at = b.GetTransform().Position();
  // 1.9 s and then 0.2 s more bracket the 2 s delay from both sides.
  RunFor(1.9);
  EXPECT_FALSE(InPool(b));
  EXPECT_EQ(b.GetTransform().Position(), at) << "it stops where it hit";
  RunFor(0.2);
  EXPECT_TRUE(InPool(b));
}

TEST_F(BulletTest, AProjectileBackAtItsAgeLimitFliesCleanAgainAndTheHitsCallLeavesItAlone) {
  Rigidbody& player = MakePlayer({0, 0, -50});
  Frame();
  double start = W().Time().timeAsDouble();
  BulletController& b = Fire({0, 1, 0}, {0, 0, 1});
  RunFor(9);
  // The player steps into its path at 9 s: the hit schedules `Die` for 11 s.
  player.SetPosition(b.GetTransform().Position() + Vec3(0, -1, 0.3f));
  for (int i = 0; i < 10 && level->playerHits == 0; ++i) Frame();
  ASSERT_EQ(level->playerHits, 1);
  player.SetPosition({0, 0, -50});
  while (!InPool(b)) Frame();
  // The hit at about 9 s asks for a return at 11 s, but the 10 s age limit comes first, so the
  // hit's call is still ahead when the projectile is pooled.
  EXPECT_NEAR(W().Time().timeAsDouble() - start, 10, 0.05) << "back at its age limit";
  RunFor(0.5);
  auto* again = Pool().Spawn<BulletController>(*bullet, {5, 1, 0}, Engine::kIdentity);
  // Without the same instance the rest would prove nothing, as the old call could not touch this
  // flight.
  ASSERT_EQ(again, &b) << "the pool hands the same instance out";
  again->Launch({5, 1, 0}, {1, 0, 0});
  EXPECT_TRUE(Clean(*again)) << "collider on, body shown, impact effect hidden";
  // Runs from about 10.5 s to 11.5 s, across the 11 s mark where the hit's call was due.
  RunFor(1);
  EXPECT_FALSE(InPool(*again)) << "still flying at 11.5 s";
  EXPECT_TRUE(again->Moving());
  EXPECT_TRUE(Clean(*again));
  EXPECT_NEAR(again->GetTransform().Position().x, 5 + 20, 0.5f);
}

}  // namespace
}  // namespace GameplayTests
