/*
 * Checks how the parts of broken furniture leave the scene: at once, after a delay, on a second
 * touch by the player, or not at all. The fixture registers a removal effect and builds crates
 * with weightless parts; tests break them with ExecuteInitialHit and then count active effects,
 * recorded sounds and parts still found by name. Since lookups go by name, a crate must be gone
 * before the next one of that name is examined. Further tests cover the effect pool, when part
 * triggers stop listening, and validation.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine/content/tree_builder.hpp"
#include "engine/pool/pool.hpp"
#include "game/destruction/furniture_part_trigger.hpp"
#include "game/destruction/gameplay_fixture.hpp"

namespace GameplayTests {
namespace {

/// A two-part crate kicked by the player, with the removal effect "fx/puff".
class RemovalTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    MakePlayer({0, 0, -10});
    puff = &static_cast<const Engine::Template&>(
        W().Assets().Add(std::make_unique<Engine::FunctionTemplate>(
                             [](Engine::World& w, Engine::Transform* p) -> GameObject& {
                               return w.CreateObject("Effect", p);
                             }),
                         "fx/puff"));
    // A push along a zero facing is zero, so the kick does not throw the parts sideways.
    level->facing = {0, 0, 0};
  }
  TestFurniture Crate(const std::string& json) {
    TestFurniture f = MakeFurniture("Crate", {0, 0, 0}, {{0, 0.5f, 0}, {0, 10, 0}}, json);
    // Weightless parts do not fall, so the second one stays out of reach at height 10.
    for (Rigidbody* part : f.parts) part->SetUseGravity(false);
    return f;
  }
  /// Whether the crate's part `index` still exists (its pointer may be gone).
  bool Alive(size_t index) {
    return W().FindObject("Crate/CratePart" + std::to_string(index)) != nullptr;
  }
  const Engine::Template* puff = nullptr;
};

// effectsAtOnce is counted before a frame runs; delayed marks parts that go within the following
// three seconds. When both are unset the parts must stay.
struct FlagCase {
  const char* json;
  int effectsAtOnce;
  bool delayed;
};

class RemovalFlagsTest : public RemovalTest, public testing::WithParamInterface<FlagCase> {};

TEST_P(RemovalFlagsTest, TheFlagsDecideWhetherAndWhenPartsGo) {
  const FlagCase& c = GetParam();
  TestFurniture f = Crate(c.json);
  Frame();
  f.furniture->ExecuteInitialHit({0, 0.5f, 0});
  EXPECT_EQ(ActiveNamed("Effect"), c.effectsAtOnce);
  RunFor(3);
  bool removed = c.effectsAtOnce > 0 || c.delayed;
  // One effect for each of the two parts, whether they went at once or later.
  EXPECT_EQ(ActiveNamed("Effect"), removed ? 2 : 0);
  for (size_t i = 0; i < f.parts.size(); ++i) EXPECT_EQ(Alive(i), !removed) << c.json;
}

// Flags are given as numbers and as names, since the JSON accepts both. Here 3 removes the parts
// at the hit, and 0 leaves them standing as RemainVisible does.
INSTANTIATE_TEST_SUITE_P(
    Flags, RemovalFlagsTest,
    testing::Values(
        FlagCase{R"({"destroyBehavior": 3, "laterDieEffectTemplate": "fx/puff"})", 2, false},
        FlagCase{R"({"destroyBehavior": "ExplodeLater", "laterDieEffectTemplate": "fx/puff"})", 0,
                 true},
        FlagCase{R"({"destroyBehavior": "RemainVisible", "laterDieEffectTemplate": "fx/puff"})", 0,
                 false},
        FlagCase{R"({"destroyBehavior": 0, "laterDieEffectTemplate": "fx/puff"})", 0, false}));

TEST_F(RemovalTest, ExplodeLaterSpawnsWithinTheFactorOfTheDelayAndDestroysThePart017sAfter) {
  // The delay is random, so several rounds sample it. With a delay of 2 the effect must come
  // between 2 × 0.8 = 1.6 s and 2 × 1.1 = 2.2 s, plus one frame for the step at which it is
  // noticed.
  for (int round = 0; round < 4; ++round) {
    TestFurniture f = Crate(R"({"destroyBehavior": "ExplodeLater", "destroyLaterDelay": 2,
                                "laterDieEffectTemplate": "fx/puff"})");
    Frame();
    double hitAt = W().Time().timeAsDouble();
    f.furniture->ExecuteInitialHit({0, 0.5f, 0});
    // Effects from earlier rounds may still be active and must not be counted again.
    int before = ActiveNamed("Effect");
    std::vector<double> effectAt;
    std::vector<double> goneAt(2, -1);
    // The latest part goes at 2.2 + 0.17 = 2.37 s, so 2.6 s leaves room for it.
    while (W().Time().timeAsDouble() < hitAt + 2.6) {
      Frame();
      double t = W().Time().timeAsDouble() - hitAt;
      // Adds one entry per new effect, so two that appear in the same frame both get a time.
      for (int n = ActiveNamed("Effect") - before - static_cast<int>(effectAt.size()); n > 0; --n)
        effectAt.push_back(t);
      for (size_t i = 0; i < 2; ++i)
        if (goneAt[i] < 0 && !Alive(i)) goneAt[i] = t;
    }
    ASSERT_EQ(effectAt.size(), 2u);
    for (double t : effectAt) {
      EXPECT_GE(t, 1.6 - 1e-6);
      EXPECT_LE(t, 2.2 + 1.0 / 60);
    }
    // Which part goes first is random, so the later disappearance is compared with the later
    // effect.
    double lastGone = std::max(goneAt[0], goneAt[1]);
    EXPECT_NEAR(lastGone - effectAt.back(), 0.17, 1.5 / 60);
    // The next round reuses the name "Crate", and Alive would otherwise find the parts of this
    // one.
    W().Destroy(*f.root);
    Frame();
  }
}

TEST_F(RemovalTest, TheExplosionSoundPlaysOncePerEntityTheCrumbleEveryTime) {
  TestFurniture loud = Crate(R"({"destroyBehavior": "ExplodeOnHit", "playExplosionSounds": true,
                                 "laterDieEffectTemplate": "fx/puff"})");
  Frame();
  loud.furniture->ExecuteInitialHit({0, 0.5f, 0});
  EXPECT_EQ(level->Count("sound:Explosion"), 1);
  EXPECT_TRUE(loud.furniture->CachedExplosionSoundPlayedFlag());
  TestFurniture quiet = MakeFurniture("Shelf", {5, 0, 0}, {{5, 0.5f, 0}, {5, 1.5f, 0}},
                                      R"({"destroyBehavior": "ExplodeOnHit",
                                          "laterDieEffectTemplate": "fx/puff"})");
  Frame();
  quiet.furniture->ExecuteInitialHit({5, 0.5f, 0});
  // Totals over both pieces: the second adds a crumble but, without playExplosionSounds, no
  // explosion.
  EXPECT_EQ(level->Count("sound:Crumble"), 2);
  EXPECT_EQ(level->Count("sound:Explosion"), 1);
}

TEST_F(RemovalTest, WithoutAnEffectNoSoundPlaysButThePartStillGoes) {
  TestFurniture f = Crate(R"({"destroyBehavior": "ExplodeOnHit"})");
  Frame();
  f.furniture->ExecuteInitialHit({0, 0.5f, 0});
  EXPECT_EQ(level->Count("sound:Crumble"), 0);
  // Longer than the 0.17 s between removal and disappearance.
  RunFor(0.3);
  EXPECT_FALSE(Alive(0));
}

TEST_F(RemovalTest, TheEffectPoolIsLimitedToTwentyRecycledInstances) {
  for (int i = 0; i < 15; ++i) {
    TestFurniture f = MakeFurniture(
        "Crate", {0, 0, static_cast<float>(i) * 3}, {{0, 0.5f, i * 3.0f}, {0, 1.5f, i * 3.0f}},
        R"({"destroyBehavior": 1, "laterDieEffectTemplate": "fx/puff"})");
    Frame();
    f.furniture->ExecuteInitialHit(f.root->GetTransform().Position());
  }
  // The pool is keyed by the template, which is why the fixture keeps the pointer returned when
  // registering it.
  Engine::Pool* pool = Pool().FindPool(puff);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->Capacity(), 20);
  EXPECT_TRUE(pool->Recycle());
  EXPECT_EQ(pool->Count(), 20) << "30 removals, at most 20 effects";
}

TEST_F(RemovalTest, ASecondTouchByThePlayerRemovesTheTouchedPartOnly) {
  TestFurniture f = Crate(R"({"destroyBehavior": "ExplodeOnSecondPlayerTouch",
                              "laterDieEffectTemplate": "fx/puff"})");
  GameObject& playerTrigger = *W().FindObject("Player/Trigger");
  Frame();
  // Before the crate is broken a touch returns false and removes nothing; the same call after the
  // hit returns true.
  EXPECT_FALSE(f.furniture->SignalCollision(f.parts[0]->GetGameObject(), playerTrigger, {}))
      << "not destroyed yet: nothing";
  f.furniture->ExecuteInitialHit({0, 0.5f, 0});
  EXPECT_TRUE(f.furniture->SignalCollision(f.parts[0]->GetGameObject(), playerTrigger, {}));
  EXPECT_EQ(ActiveNamed("Effect"), 1);
  RunFor(0.2);
  EXPECT_FALSE(Alive(0));
  // Two more seconds show that the untouched part does not follow with a delay.
  RunFor(2);
  EXPECT_TRUE(Alive(1));
}

TEST_F(RemovalTest, RemainVisiblePartsIgnoreTheSecondTouch) {
  // No destroyBehavior is given, so this also fixes the default: parts stay.
  TestFurniture f = Crate(R"({"laterDieEffectTemplate": "fx/puff"})");
  GameObject& playerTrigger = *W().FindObject("Player/Trigger");
  Frame();
  f.furniture->ExecuteInitialHit({0, 0.5f, 0});
  f.furniture->SignalCollision(f.parts[0]->GetGameObject(), playerTrigger, {});
  RunFor(0.5);
  EXPECT_TRUE(Alive(0));
  EXPECT_EQ(ActiveNamed("Effect"), 0);
}

TEST_F(RemovalTest, AFurniturePartStopsHearingTriggersAfterItsFirstOneOnceDestroyed) {
  TestFurniture f = Crate(R"({"destroyBehavior": "ExplodeOnSecondPlayerTouch",
                              "laterDieEffectTemplate": "fx/puff"})");
  auto* trigger = f.parts[0]->GetGameObject().GetComponent<FurniturePartTrigger>();
  GameObject& zone = Object("Zone", {0, 0.5f, 0});
  auto& volume = zone.AddComponent<Engine::BoxCollider>();
  volume.SetIsTrigger(true);
  // The zone spans heights -0.5 to 1.5 and encloses part 0. It does not belong to the player, so
  // its contact uses up the part's listening without removing it.
  volume.SetSize(Vec3(2));
  Frames(3);
  EXPECT_FALSE(trigger->Disabled()) << "an intact piece keeps listening";
  level->active = false;
  f.furniture->ExecuteInitialHit({0, 0.5f, 0});
  Frames(3);
  EXPECT_FALSE(trigger->Disabled()) << "contacts outside play change nothing";
  level->active = true;
  Frames(2);
  EXPECT_TRUE(trigger->Disabled()) << "the zone's trigger contact was the last one handled";
  // The player's trigger volume now reaches the part through a trigger contact: nothing.
  level->playerRb->SetPosition({0, -0.5f, 0});
  // The trigger is already disabled, so even the player's touch, which would remove the part
  // otherwise, has no effect.
  Frames(5);
  EXPECT_TRUE(Alive(0));
  EXPECT_EQ(ActiveNamed("Effect"), 0);
}

TEST_F(RemovalTest, ValidationRejectsReactionsOutOfRangeAndUnknownFlags) {
  TestFurniture f = Crate(R"({"directionalReaction": 4, "destroyLaterDelay": -1,
                              "destroyBehavior": 17})");
  Engine::ContentReport checks;
  Engine::RunTypeValidators(*Engine::TypeRegistry::Instance().Find(typeid(DestructibleFurniture)),
                            *f.furniture, checks, "templates/crate.json", "/components/0");
  std::string text = checks.Text();
  // One bad value in each of three fields. The exact count also shows that the fields left at
  // their defaults pass.
  EXPECT_EQ(checks.Errors().size(), 3u) << text;
  EXPECT_THAT(text, testing::HasSubstr("/components/0/directionalReaction"));
  EXPECT_THAT(text, testing::HasSubstr("/components/0/destroyLaterDelay"));
  EXPECT_THAT(text, testing::HasSubstr("/components/0/destroyBehavior"));
}

}  // namespace
}  // namespace GameplayTests
