/*
 * Follows a destructible enemy from standing, through being struck, to flying as debris and being
 * removed. Hits arrive in three ways: a direct ExecuteInitialHit call, a contact handed to
 * SignalCollision, or real physics overlaps that pass through the trigger on a part. The fixture's
 * level object records effects, sounds and deaths, and the tests read the outcome from it, from
 * the destroyed flags and from body speeds. A frame runs between building the objects and hitting
 * them, because the enemy does its setup there.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine/content/tree_builder.hpp"
#include "engine/physics/cone_twist_joint.hpp"
#include "engine/render/material.hpp"
#include "game/destruction/enemy_part_trigger.hpp"
#include "game/destruction/gameplay_fixture.hpp"

namespace GameplayTests {
namespace {

class DestructibleEnemyTest : public GameplayTest {};

// While the enemy stands, its bodies are kinematic and the animator stays on. Each part's trigger
// points back to the enemy, so a contact on a limb can reach the component that decides about the
// kill.
TEST_F(DestructibleEnemyTest, InitAddsPartTriggersAndKeepsTheRagdollOff) {
  TestEnemy e = MakeEnemy("Enemy", {0, 0, 0});
  Frame();
  ASSERT_EQ(e.body->RbComponents.size(), 2u);
  for (Rigidbody* part : e.parts) {
    EXPECT_TRUE(part->IsKinematic());
    auto* trigger = part->GetGameObject().GetComponent<EnemyPartTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->Parent.Get(), e.body);
  }
  EXPECT_FALSE(e.body->IsRagdollActive());
  EXPECT_TRUE(e.animator->Enabled());
}

TEST_F(DestructibleEnemyTest, AKickKillsEveryEnemyWithAPartInTheSphereWithTheHitEnemysReactions) {
  MakePlayer({0, 0, -3});
  // The reactions are chosen so that their source shows. The lift is 70 × 2 = 140 with this
  // enemy's value, while the neighbour's own directionalReaction of 0 would leave it no push along
  // z. Both must fly with the first enemy's numbers.
  TestEnemy hit = MakeEnemy("Hit", {0, 0, 0}, "{}", R"({"upwardsReaction": 2})");
  // Its hips reach within 0.5 of the kick point; its own reactions would push it nowhere.
  TestEnemy near = MakeEnemy("Near", {0.5f, 0, 0}, "{}", R"({"directionalReaction": 0})");
  TestEnemy far = MakeEnemy("Far", {3, 0, 0});
  Frame();
  Vec3 point(0.2f, 1, 0);
  hit.body->ExecuteInitialHit(point);

  ASSERT_EQ(level->hitEffects.size(), 1u);
  EXPECT_EQ(level->hitEffects[0], point);
  EXPECT_TRUE(hit.body->DestroyedFromPlayer);
  EXPECT_TRUE(near.body->DestroyedFromPlayer);
  EXPECT_FALSE(far.body->Destroyed());
  EXPECT_EQ(level->Count("die"), 2);
  EXPECT_EQ(level->Count("sound:Impact"), 0) << "a kick plays no impact sound";
  for (TestEnemy* e : {&hit, &near}) {
    EXPECT_TRUE(e->body->IsRagdollActive());
    EXPECT_FALSE(e->animator->Enabled());
    // Each part: 70 along the player-to-point direction (mostly +z) at the point, and 140 up.
    Vec3 v = e->parts[1]->Velocity();
    // The offset from player to point is (0.2, 1, 3), about 3.17 long, so a push of 70 gives
    // roughly 66 along z. Its height share would add about 22 to y; the tolerance of 1 shows that
    // it is left out.
    EXPECT_NEAR(v.y, 140, 1) << e->root->Name();
    EXPECT_GT(v.z, 30) << e->root->Name();
  }
}

TEST_F(DestructibleEnemyTest, AKickAtTheRootWithNoPartNearShowsTheEffectAndKillsNobody) {
  MakePlayer({0, 0, -3});
  TestEnemy e = MakeEnemy("Enemy", {0, 0, 0});
  Frame();
  // The root is at height 0 and the hips at height 1, beyond the sphere's reach. Even the enemy on
  // which the method is called survives if none of its parts is found.
  e.body->ExecuteInitialHit(e.root->GetTransform().Position());
  EXPECT_EQ(level->hitEffects.size(), 1u);
  EXPECT_FALSE(e.body->Destroyed());
  EXPECT_EQ(level->Count("die"), 0);
}

TEST_F(DestructibleEnemyTest, TheKillPutsTheWholeEnemyOnTheDebrisLayerInactiveChildrenToo) {
  MakePlayer({0, 0, -3});
  TestEnemy e = MakeEnemy("Enemy", {0, 0, 0});
  GameObject& holster = Object("Holster", {0, 1, 0}, e.root, 8);
  // Switched off before the kill, because a walk over active objects alone would leave the holster
  // on layer 8.
  holster.SetActive(false);
  Frame();
  e.body->ExecuteInitialHit({0, 1, 0});
  for (GameObject* go :
       {e.root, &holster, &e.parts[0]->GetGameObject(), &e.parts[1]->GetGameObject()})
    EXPECT_EQ(go->Layer(), 11) << go->Name();
}

TEST_F(DestructibleEnemyTest, ASecondKillAttemptChangesNothing) {
  MakePlayer({0, 0, -3});
  TestEnemy e = MakeEnemy("Enemy", {0, 0, 0});
  Frame();
  e.body->ExecuteInitialHit({0, 1, 0});
  Vec3 v = e.parts[0]->Velocity();
  // No frame runs between the two hits, so neither gravity nor the joints can alter the speed.
  // That is what allows the exact comparison below: any difference would come from a second push.
  e.body->ExecuteInitialHit({0, 1, 0});
  EXPECT_EQ(level->Count("die"), 1);
  EXPECT_EQ(level->hitEffects.size(), 2u) << "the hit effect still shows";
  EXPECT_EQ(e.parts[0]->Velocity(), v);
}

TEST_F(DestructibleEnemyTest, TheFlashLoopsOnTheEnemysOwnMaterialAndStopsWhenItIsDestroyed) {
  MakePlayer({0, 0, -3});
  auto& shared = W().Assets().Create<Engine::Material>("skin");
  TestEnemy a = MakeEnemy("A", {0, 0, 0});
  TestEnemy b = MakeEnemy("B", {4, 0, 0});
  // Both meshes start from one material, so a flash written straight into it would light up b as
  // well. It has to go to an instance made for a.
  a.mesh->material = &shared;
  b.mesh->material = &shared;
  Frame();
  a.body->ExecuteInitialHit({0, 1, 0});
  ASSERT_TRUE(a.body->FlashTween().IsActive());
  float highest = 0;
  bool backDown = false;
  // The peak is updated first, and backDown then needs a value under 0.1 after a peak over 0.99.
  // One sample cannot meet both, so a later frame must have come down again.
  for (int i = 0; i < 60; ++i) {
    Frame();
    float hit = a.mesh->GetMaterial().GetFloat("Hit");
    highest = std::max(highest, hit);
    backDown = backDown || (highest > 0.99f && hit < 0.1f);
  }
  EXPECT_GT(highest, 0.99f);
  EXPECT_TRUE(backDown) << "yo-yo: to 1 and back";
  EXPECT_EQ(shared.GetFloat("Hit"), 0) << "only this enemy flashes";
  EXPECT_FALSE(b.mesh->HasMaterialInstance());
  // The handle is copied because the enemy is gone after the next frame. It has to outlive its
  // owner and report the tween as stopped.
  Engine::TweenHandle flash = a.body->FlashTween();
  W().Destroy(*a.root);
  Frame();
  EXPECT_FALSE(flash.IsActive());
  Frames(30);
}

/// A body destroyed by the player (furniture debris, layer 11) strikes enemies.
class SecondaryHitTest : public DestructibleEnemyTest {
 protected:
  // The crate is kicked during set-up, so a test starts with a part that is on layer 11 and counts
  // as destroyed by the player. If the fatal check fails, GoogleTest skips the test body.
  void SetUp() override {
    DestructibleEnemyTest::SetUp();
    MakePlayer({0, 0, -10});
    debris = MakeFurniture("Crate", {5, 0, 0}, {{5, 0.5f, 0}});
    Frame();
    debris.furniture->ExecuteInitialHit({5, 0.5f, 0});
    ASSERT_EQ(debris.parts[0]->GetGameObject().Layer(), 11);
  }
  TestFurniture debris;
};

TEST_F(SecondaryHitTest, ADebrisBodyOfThePlayerKillsAnEnemyThatAllowsIt) {
  TestEnemy e = MakeEnemy("Enemy", {0, 0, 0}, R"({"canBeSecondHandKilled": true})");
  Frame();
  GameObject& part = e.parts[0]->GetGameObject();
  // False comes back although this contact kills; true is the answer for an enemy that was dead
  // before the call. Setting the secondary flag and not the player flag is what later ends the
  // chain.
  EXPECT_FALSE(e.body->SignalCollision(part, debris.parts[0]->GetGameObject(), {0.1f, 1, 0}));
  EXPECT_TRUE(e.body->DestroyedFromSecondary);
  EXPECT_FALSE(e.body->DestroyedFromPlayer);
  EXPECT_EQ(Haptics().Count(Engine::HapticImpact::Medium), 1);
  EXPECT_EQ(level->Count("sound:Impact"), 1);
  EXPECT_EQ(level->Count("die"), 1);
  // Pushed 70 × 0.5 from its root towards the contact point, whose direction keeps only
  // its horizontal part (not normalised again).
  EXPECT_NEAR(e.parts[0]->Velocity().x, 35 * 0.1f / std::sqrt(1.01f), 0.01f);
}

TEST_F(SecondaryHitTest, AnEnemyThatMayNotBeKilledSecondHandIgnoresDebris) {
  TestEnemy e = MakeEnemy("Enemy", {0, 0, 0});
  Frame();
  e.body->SignalCollision(e.parts[0]->GetGameObject(), debris.parts[0]->GetGameObject(),
                          {0.1f, 1, 0});
  EXPECT_FALSE(e.body->Destroyed());
  EXPECT_EQ(Haptics().Count(Engine::HapticImpact::Medium), 0);
  EXPECT_EQ(level->Count("sound:Impact"), 0);
}

TEST_F(SecondaryHitTest, TheChainStopsAfterOneGeneration) {
  TestEnemy first = MakeEnemy("First", {0, 0, 0}, R"({"canBeSecondHandKilled": true})");
  TestEnemy second = MakeEnemy("Second", {2, 0, 0}, R"({"canBeSecondHandKilled": true})");
  Frame();
  first.body->SignalCollision(first.parts[0]->GetGameObject(), debris.parts[0]->GetGameObject(),
                              {0.1f, 1, 0});
  ASSERT_TRUE(first.body->DestroyedFromSecondary);
  // The first enemy's flying bones (layer 11, destroyed second-hand) reach the second one.
  second.body->SignalCollision(second.parts[0]->GetGameObject(), first.parts[1]->GetGameObject(),
                               {2, 1, 0});
  EXPECT_FALSE(second.body->Destroyed());
  // A body on a debris layer that belongs to no destructible still counts.
  GameObject& rock = Object("Rock", {2, 1, 0}, nullptr, 11);
  // The rock shares layer 11 with the bones but has no destructible owner whose history could rule
  // it out. Its kill also proves that the second enemy was open to one, so the bones were refused
  // because of their source.
  second.body->SignalCollision(second.parts[0]->GetGameObject(), rock, {2, 1, 0});
  EXPECT_TRUE(second.body->DestroyedFromSecondary);
}

TEST_F(SecondaryHitTest, ThrownDebrisKillsThroughThePartTriggers) {
  TestEnemy e = MakeEnemy("Enemy", {0, 0, 0}, R"({"canBeSecondHandKilled": true})");
  Frame();
  // The part is still flying from the kick in set-up, so position and speed are both overwritten.
  // From x = 1.5 at speed 10 it needs at most 0.15 s to the hips, and without gravity it keeps
  // their height.
  Rigidbody& rock = *debris.parts[0];
  rock.SetUseGravity(false);
  rock.SetPosition({1.5f, 1, 0});
  rock.SetVelocity({-10, 0, 0});
  for (int i = 0; i < 30 && !e.body->Destroyed(); ++i) Frame();
  EXPECT_TRUE(e.body->DestroyedFromSecondary);
}

TEST_F(DestructibleEnemyTest, TheKickLayerTouchingAPartIsAnInitialHitUnlessTheEnemyIsDead) {
  MakePlayer({0, 0, -3});
  TestEnemy e = MakeEnemy("Enemy", {0, 0, 0});
  GameObject& foot = Object("Foot", {0, 1, -0.3f}, nullptr, 9);
  Frame();
  // The same contact is sent three times. Outside play it does nothing; in play it kills; on the
  // dead enemy it returns true and adds no effect, unlike a second direct ExecuteInitialHit, which
  // shows one.
  level->active = false;
  EXPECT_FALSE(e.body->SignalCollision(e.parts[0]->GetGameObject(), foot, {0, 1, -0.1f}));
  EXPECT_FALSE(e.body->Destroyed()) << "contacts change nothing outside play";
  level->active = true;
  EXPECT_FALSE(e.body->SignalCollision(e.parts[0]->GetGameObject(), foot, {0, 1, -0.1f}));
  EXPECT_TRUE(e.body->DestroyedFromPlayer);
  size_t effects = level->hitEffects.size();
  EXPECT_TRUE(e.body->SignalCollision(e.parts[0]->GetGameObject(), foot, {0, 1, -0.1f}));
  EXPECT_EQ(level->hitEffects.size(), effects) << "the destroyed test comes first";
}

TEST_F(DestructibleEnemyTest, AKickColliderReachingAPartKillsThroughItsTrigger) {
  Rigidbody& player = MakePlayer({0, 0, -3});
  TestEnemy e = MakeEnemy("Enemy", {0, 0, 0});
  W().BeginBatch();
  GameObject& foot = Object("Foot", {0, 1, -1}, &player.GetGameObject(), 9);
  auto& sphere = foot.AddComponent<Engine::SphereCollider>();
  sphere.SetRadius(0.2f);
  sphere.SetIsTrigger(true);
  W().EndBatch();
  Frames(3);
  EXPECT_FALSE(e.body->Destroyed());
  // The foot lands at z = -0.2 and its radius is 0.2, so the sphere just extends to z = 0. Its
  // point nearest to the hips is therefore (0, 1, 0), the value checked at the end.
  player.SetPosition({0, 0, -2.2f});  // the foot, 2 ahead of the body, reaches the hips
  for (int i = 0; i < 10 && !e.body->Destroyed(); ++i) Frame();
  EXPECT_TRUE(e.body->DestroyedFromPlayer);
  ASSERT_FALSE(level->hitEffects.empty());
  // The point of the foot nearest to the part's position (0, 1, 0).
  EXPECT_NEAR(glm::distance(level->hitEffects[0], Vec3(0, 1, 0)), 0, 1e-3f);
}

TEST_F(DestructibleEnemyTest, WithExplodeOnHitTheKillCountsAndTheRewardDropsBeforeItGoes) {
  MakePlayer({0, 0, -3});
  W().Assets().Add(std::make_unique<Engine::FunctionTemplate>(
                       [](Engine::World& w, Engine::Transform* p) -> GameObject& {
                         return w.CreateObject("Effect", p);
                       }),
                   "fx/puff");
  const Engine::Template& coin = EmptyTemplate("Coin");
  W().Assets().Add(std::make_unique<Engine::FunctionTemplate>(
                       [](Engine::World& w, Engine::Transform* p) -> GameObject& {
                         return w.CreateObject("Coin", p);
                       }),
                   "rewards/coin");
  (void)coin;
  TestEnemy e =
      MakeEnemy("Enemy", {0, 0, 0}, R"({"rewardCollectable": "rewards/coin"})",
                R"({"destroyBehavior": "ExplodeOnHit", "laterDieEffectTemplate": "fx/puff"})");
  Frame();
  e.body->ExecuteInitialHit({0, 1, 0});
  ASSERT_EQ(level->deaths.size(), 1u);
  EXPECT_EQ(level->deaths[0].reward, W().Assets().Find("rewards/coin"));
  EXPECT_EQ(level->deaths[0].position, Vec3(0));
  EXPECT_EQ(ActiveNamed("Effect"), 1) << "the effect spawns with the hit";
  EXPECT_EQ(level->Count("sound:Crumble"), 1);
  // The two waits fall on either side of 0.17 s: at 0.1 s the enemy is still there, at 0.2 s it is
  // gone. The final check goes by name, since e.root may then point to nothing.
  RunFor(0.1);
  EXPECT_TRUE(e.root->ActiveInHierarchy()) << "gone 0.17 s after its effect";
  RunFor(0.1);
  EXPECT_EQ(W().FindObject("Enemy"), nullptr);
}

TEST_F(DestructibleEnemyTest, TheRemovalPuffPlaysWhereTheRagdollLiesNotWhereTheEnemyStood) {
  MakePlayer({0, 0, -3});
  W().Assets().Add(std::make_unique<Engine::FunctionTemplate>(
                       [](Engine::World& w, Engine::Transform* p) -> GameObject& {
                         return w.CreateObject("Effect", p);
                       }),
                   "fx/puff");
  TestEnemy e = MakeEnemy(
      "Enemy", {0, 0, 0}, "{}",
      R"({"destroyBehavior": "ExplodeLater", "destroyLaterDelay": 1, "laterDieEffectTemplate": "fx/puff"})");
  Frame();
  e.body->ExecuteInitialHit({0, 1, 0});
  for (int frame = 0; frame < 120 && ActiveNamed("Effect") == 0; ++frame) Frame();
  // The physics step comes before the removal in a frame: the bodies lie where they did then.
  Vec3 bodies = (e.parts[0]->Position() + e.parts[1]->Position()) * 0.5f;
  GameObject* effect = nullptr;
  for (GameObject* root : W().Roots())
    if (root->Name() == "Effect" && root->ActiveInHierarchy()) effect = root;
  ASSERT_NE(effect, nullptr);
  Vec3 puff = effect->GetTransform().Position();
  // The root stays behind while the bodies fly. With more than 2 between them, a puff within 1 of
  // the bodies cannot also be at the root, so the two checks together settle where it played.
  EXPECT_GT(glm::length(bodies - e.root->GetTransform().Position()), 2.0f) << "the kick threw it";
  EXPECT_LT(glm::length(puff - bodies), 1.0f) << "the puff is at the bodies";
}

TEST_F(DestructibleEnemyTest, ValidationNamesARagdollPartWithoutABody) {
  TestEnemy e = MakeEnemy("Enemy", {0, 0, 0});
  // Four objects are added and three must be reported. Arm passes because it hangs under a part
  // with a body, whereas Weapon hangs directly from the root.
  W().BeginBatch();
  // A collider under a bone belongs to that bone's body: fine.
  Object("Arm", {0.4f, 1.4f, 0}, &e.parts[0]->GetGameObject(), 8)
      .AddComponent<Engine::BoxCollider>();
  Object("Weapon", {0.4f, 1, 0}, e.root, 8).AddComponent<Engine::BoxCollider>();
  Object("Hand", {0.7f, 1.4f, 0}, e.root, 8).AddComponent<Engine::ConeTwistJoint>();
  // Knee has a body, so the missing-body rule does not apply to it. Its joint is given no body to
  // connect to, which is an error of its own.
  GameObject& knee = Object("Knee", {0, 0.5f, 0}, e.root, 8);
  Body(knee, Vec3(0.2f));
  knee.AddComponent<Engine::ConeTwistJoint>();
  W().EndBatch();
  Engine::ContentReport checks;
  // The file name and pointer are only labels here. They return in the error text with the field
  // name RbComponents appended, which the checks below look for.
  Engine::RunTypeValidators(*Engine::TypeRegistry::Instance().Find(typeid(DestructibleEnemy)),
                            *e.body, checks, "templates/enemy.json", "/components/1");
  ASSERT_EQ(checks.Errors().size(), 3u) << checks.Text();
  std::string text = checks.Text();
  EXPECT_THAT(text, testing::HasSubstr("templates/enemy.json"));
  EXPECT_THAT(text, testing::HasSubstr("/components/1/RbComponents"));
  EXPECT_THAT(text, testing::HasSubstr("'Enemy/Weapon' has a collider but no Rigidbody"));
  EXPECT_THAT(text, testing::HasSubstr("'Enemy/Hand' has a ConeTwistJoint but no Rigidbody"));
  EXPECT_THAT(text, testing::HasSubstr("'Enemy/Knee' is jointed to nothing"));
  TestEnemy good = MakeEnemy("Good", {3, 0, 0});
  Engine::ContentReport clean;
  Engine::RunTypeValidators(*Engine::TypeRegistry::Instance().Find(typeid(DestructibleEnemy)),
                            *good.body, clean, "templates/enemy.json", "/components/1");
  EXPECT_TRUE(clean.Ok()) << clean.Text();
}

}  // namespace
}  // namespace GameplayTests
