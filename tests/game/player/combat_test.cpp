/*
 * Checks how the player's combat answers target reports: which ones it takes, which kick it picks,
 * when sound and hit come, and how feet, trails and animator speed follow. Two tests build with
 * the scan running; the others switch it off, so a report reaches the combat only when the test
 * sends one. Time moves only through the fixture's steps and frames. Tests that loop over cases
 * destroy the player and run a frame before the next build, because the feet are looked up by
 * their path under Player.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "player_fixture.hpp"

namespace PlayerTests {
namespace {

class CombatTest : public PlayerFixture {
 protected:
  // Reports are handed to the combat by hand: its own scan stays off.
  void BuildCombat(PlayerSetup s = {}) {
    Build(s);
    // The level is installed once per test and outlives each player, so the scan is still off when
    // a later case builds its next one.
    level->active = false;
  }
  TargetStandIn& Target(const std::string& name, Vec3 at = Vec3(0, 0, 6)) {
    return *Box(name, at, 14).GetComponent<TargetStandIn>();
  }
  void ReportTarget(TargetStandIn& t, bool inCrowd = false) {
    combat->OnTargetFound(true, &t.GetTransform(), t.GetTransform().Position(), inCrowd);
  }
  void ReportNothing() { combat->OnTargetFound(false, nullptr, Vec3(0), false); }
  void Sprint() {
    // 110 steps of 0.02 s are 2.2 s, just past the 2 s of steering that a sprint takes. A failed
    // ASSERT_TRUE leaves only this helper, not the test that called it.
    Hold(Vec2(0, 1), 110);
    ASSERT_TRUE(controller->IsSprinting());
  }
};

TEST_F(CombatTest, AttackLockWindows) {
  struct Case {
    bool sprinting;
    float lock;
  };
  // The lock ends 0.3 s after LastAttackTime. A sprint kick puts that time 0.3 s ahead of the
  // accepted report, which makes 0.3 + 0.3 = 0.6 s; a walking kick leaves it at the report.
  for (const Case& c : {Case{false, 0.3f}, Case{true, 0.6f}}) {
    SCOPED_TRACE(c.sprinting ? "sprint kick" : "walking kick");
    BuildCombat();
    TargetStandIn& first = Target("first");
    TargetStandIn& second = Target("second", Vec3(2, 0, 6));
    if (c.sprinting) Sprint();
    float accepted = Now();
    ReportTarget(first);
    ASSERT_EQ(combat->CachedTargetFound(), &first);
    EXPECT_FLOAT_EQ(combat->LastAttackTime(), accepted + (c.sprinting ? 0.3f : 0.0f));
    EXPECT_TRUE(combat->DuringAttack());
    // Inside the lock nothing changes, not even HasTarget.
    while (Now() - accepted < c.lock - 0.01f) {
      // The loop bound is half a step short of the lock, so float rounding can't change the number
      // of passes. When walking, the last pass starts at 0.28 s and reports at 0.30 s, and is
      // still refused.
      Step();
      ReportNothing();
      ReportTarget(second);
      ASSERT_TRUE(controller->HasTarget);
      ASSERT_EQ(combat->CachedTargetFound(), &first) << Now() - accepted;
    }
    Step(2);
    EXPECT_FALSE(combat->DuringAttack());
    ReportTarget(second);
    EXPECT_EQ(combat->CachedTargetFound(), &second);
    W().Destroy(*player);
    Frame();
  }
}

TEST_F(CombatTest, TheSameEntityIsNeverAttackedTwiceInARow) {
  BuildCombat();
  TargetStandIn& a = Target("a");
  TargetStandIn& b = Target("b", Vec3(2, 0, 6));
  ReportTarget(a);
  float firstKick = combat->LastAttackTime();
  // 0.4 s is longer than the 0.3 s lock, so the reports below are judged by their entity and not
  // refused for coming too early.
  Step(20);
  ReportNothing();  // HasTarget and isFighting go, the entity is remembered
  EXPECT_FALSE(controller->HasTarget);
  EXPECT_FALSE(combat->isFighting);
  ReportTarget(a);
  EXPECT_TRUE(controller->HasTarget);
  EXPECT_FALSE(combat->isFighting);  // unchanged
  EXPECT_EQ(combat->LastAttackTime(), firstKick);
  ReportTarget(b);
  EXPECT_GT(combat->LastAttackTime(), firstKick);
  EXPECT_TRUE(combat->isFighting);
  // A part without an entity is ignored while the last accepted entity is gone.
  Step(20);
  W().Destroy(b.GetGameObject());
  Frame();
  // The last argument leaves the TargetStandIn off, so the report carries a transform without an
  // entity. The lock has run out by now, so it can't be what keeps the attack time unchanged.
  GameObject& plain = Box("plain", Vec3(0, 0, 4), 14, Vec3(1), false);
  float before = combat->LastAttackTime();
  combat->OnTargetFound(true, &plain.GetTransform(), Vec3(0, 0, 4), false);
  EXPECT_EQ(combat->LastAttackTime(), before);
}

TEST_F(CombatTest, AnAcceptedTargetFacesAndChargesIt) {
  BuildCombat();
  TargetStandIn& t = Target("t", Vec3(0, 0, 6));
  ReportTarget(t);
  EXPECT_TRUE(controller->HasTarget);
  EXPECT_TRUE(combat->isFighting);
  EXPECT_TRUE(move->ChargeSeq().IsActive());
  EXPECT_NEAR(glm::length(controller->FacingDirection() - kForward), 0, 1e-5f);
  Step(2);
  EXPECT_NEAR(glm::length(pivot->Forward() - kForward), 0, 1e-4f);
}

TEST_F(CombatTest, RandomKicksNeverRepeat) {
  BuildCombat();
  std::set<int> seen;
  int previous = combat->PreviousKick();
  EXPECT_EQ(previous, -1);
  for (int i = 0; i < 300; ++i) {
    combat->RandomizeKick();
    int index = combat->SelectedAnimationIndex();
    ASSERT_NE(index, previous);
    ASSERT_GE(index, 1);
    ASSERT_LE(index, 5);
    // Index 1 gives 0.25 and index 5 gives 1.25. Index 0 is not among the random ones: it is the
    // sprint kick.
    EXPECT_FLOAT_EQ(animator->GetFloat(PlayerCombat::Kick), index / 4.0f);
    EXPECT_EQ(combat->PreviousKick(), index);
    seen.insert(index);
    previous = index;
  }
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(CombatTest, FewerThanTwoKicksStillGiveASoundKick) {
  // With one kick the rule against repeats has no second index to move to. The call must still
  // return with index 1 instead of drawing on for another, and no infinity or NaN from a division
  // by zero may reach the animator.
  for (int kicks : {1, 0}) {
    PlayerSetup s;
    s.combatJson = R"({"totalKicksAnimations": )" + std::to_string(kicks) + "}";
    BuildCombat(s);
    for (int i = 0; i < 3; ++i) {
      combat->RandomizeKick();  // returns: there is nothing else to draw
      EXPECT_EQ(combat->SelectedAnimationIndex(), 1);
      EXPECT_TRUE(std::isfinite(animator->GetFloat(PlayerCombat::Kick)));
    }
    combat->SetCrowdKick();
    EXPECT_TRUE(std::isfinite(animator->GetFloat(PlayerCombat::Kick)));
    W().Destroy(*player);
    Frame();
  }
}

TEST_F(CombatTest, KickChoiceSprintBeforeCrowd) {
  struct Case {
    bool sprint, crowd;
    float kick;
    int index;
  };
  for (const Case& c :
       {Case{true, true, 0, 0}, Case{true, false, 0, 0}, Case{false, true, 0.25f, 1}}) {
    SCOPED_TRACE(std::to_string(c.sprint) + std::to_string(c.crowd));
    BuildCombat();
    // Gives PreviousKick a value from 1 to 5, so a sprint kick that overwrote it with its own 0
    // would show.
    combat->RandomizeKick();
    int randomKick = combat->PreviousKick();
    combat->StartFighting(c.sprint, c.crowd);
    EXPECT_FLOAT_EQ(animator->GetFloat(PlayerCombat::Kick), c.kick);
    EXPECT_EQ(combat->SelectedAnimationIndex(), c.index);
    EXPECT_EQ(combat->PreviousKick(), randomKick);  // the next random kick avoids that one
    EXPECT_TRUE(animator->GetBool(PlayerCombat::Fight));
    W().Destroy(*player);
    Frame();
  }
}

TEST_F(CombatTest, ACrowdReportWhileSprintingIsASprintKick) {
  BuildCombat();
  TargetStandIn& t = Target("t");
  Sprint();
  // The crowd flag alone would give a kick value of 0.25; the running sprint makes it 0.
  ReportTarget(t, true);
  EXPECT_FLOAT_EQ(animator->GetFloat(PlayerCombat::Kick), 0);
  EXPECT_FALSE(move->IsSprinting());  // the charge restarted the clock after the choice
}

TEST_F(CombatTest, TheLaterKickSoundsAtATenthAndForcesTheHitAtFourTenths) {
  struct Case {
    const char* name;
    bool footBreaksItFirst;
  };
  for (const Case& c : {Case{"forced hit", false}, Case{"the foot came first", true}}) {
    SCOPED_TRACE(c.name);
    BuildCombat();
    TargetStandIn& t = Target("t", Vec3(1, 0, 7));
    level->journal.clear();
    ReportTarget(t);
    double accepted = W().Time().timeAsDouble();
    auto sounded = [&] { return level->Count("sound:Kick") > 0; };
    // The 0.1 ms of slack keeps a clock that is a rounding error short of the mark from taking one
    // step too many.
    auto until = [&](double seconds) {
      while (W().Time().timeAsDouble() - accepted < seconds - 1e-4) Step();
    };
    until(0.08);
    EXPECT_FALSE(sounded());
    until(0.1);
    if (!c.footBreaksItFirst) {
      EXPECT_TRUE(sounded());
    }
    // Set between the 0.1 s sound and the 0.4 s mark, this flag is what keeps the forced hit away.
    if (c.footBreaksItFirst) t.DestroyedFromPlayer = true;
    until(0.38);
    EXPECT_TRUE(t.hits.empty());
    until(0.4);
    if (c.footBreaksItFirst) {
      EXPECT_TRUE(t.hits.empty());
    } else {
      ASSERT_EQ(t.hits.size(), 1u);
      EXPECT_EQ(t.hits[0], Vec3(1, 0, 7));  // at its own position
      EXPECT_NEAR(t.hitTimes[0] - accepted, 0.4, 0.021);
    }
    Step(60);
    EXPECT_LE(t.hits.size(), 1u);
    W().Destroy(*player);
    W().Destroy(t.GetGameObject());
    Frame();
  }
}

TEST_F(CombatTest, FootCollidersFollowTheirCurvesStrictlyAboveHalf) {
  struct Case {
    float right, left;
    bool rightOn, leftOn;
  };
  for (const Case& c :
       {Case{0, 0, false, false}, Case{0.5f, 0.5f, false, false}, Case{0.51f, 0, true, false},
        Case{0, 1, false, true}, Case{0.9f, 0.7f, true, true}}) {
    SCOPED_TRACE(std::to_string(c.right) + " " + std::to_string(c.left));
    PlayerSetup s;
    s.rightFootCurve = c.right;
    s.leftFootCurve = c.left;
    BuildCombat(s);
    // The animator has to write the curve values into its parameters before the combat can switch
    // the colliders by them.
    Step(3);
    auto* right = W().FindObject("Player/RightFoot")->GetComponent<BoxCollider>();
    auto* left = W().FindObject("Player/LeftFoot")->GetComponent<BoxCollider>();
    EXPECT_FLOAT_EQ(animator->GetFloat(PlayerCombat::RightFootTrigger), c.right);
    EXPECT_EQ(right->Enabled(), c.rightOn);
    EXPECT_EQ(left->Enabled(), c.leftOn);
    W().Destroy(*player);
    Frame();
  }
}

TEST_F(CombatTest, TrailsFollowTheKickFootAndSwitchOnlyOnChange) {
  BuildCombat();
  ParticleSystem* rightTrail = W().FindObject("Player/RightFoot")->GetComponent<ParticleSystem>();
  ParticleSystem* leftTrail = W().FindObject("Player/LeftFoot")->GetComponent<ParticleSystem>();
  Step();  // not fighting: both trails go off
  EXPECT_FALSE(rightTrail->Emission().enabled);
  EXPECT_FALSE(leftTrail->Emission().enabled);
  EXPECT_FALSE(rightFoot->ParticlesEmitting());
  // Fighting with a right-foot kick index.
  combat->isFighting = true;
  // Indices 0 and 3 belong to the left foot, so draw until neither is selected. The cap of 50
  // keeps a stuck draw from hanging the test.
  for (int i = 0;
       i < 50 && (combat->SelectedAnimationIndex() == 3 || combat->SelectedAnimationIndex() == 0);
       ++i)
    combat->RandomizeKick();
  Step();
  EXPECT_TRUE(rightTrail->Emission().enabled);
  EXPECT_FALSE(leftTrail->Emission().enabled);
  // Unchanged switches leave a trail the effect turned off alone.
  rightTrail->Emission().enabled = false;
  // Foot and fighting flag are the same as in the last step, so the combat has no change to apply.
  Step();
  EXPECT_FALSE(rightTrail->Emission().enabled);
  EXPECT_TRUE(PlayerCombat::IsLeft(0));
  EXPECT_TRUE(PlayerCombat::IsLeft(3));
  EXPECT_FALSE(PlayerCombat::IsLeft(1));
}

TEST_F(CombatTest, SprintAndCrowdKickTrailsShowOnTheirOwnFoot) {
  // The random kick before each one used the other foot.
  struct Case {
    const char* name;
    bool sprint, crowd;
    int randomKickBefore;
    bool rightTrail;
  };
  // The sprint kick sets index 0, a left-foot one, after a right-foot 2; the crowd kick sets 1, a
  // right-foot one, after a left-foot 3. A trail chosen by the earlier random kick would light the
  // wrong foot.
  for (const Case& c : {Case{"sprint kick after a right-foot kick", true, false, 2, false},
                        Case{"crowd kick after a left-foot kick", false, true, 3, true}}) {
    SCOPED_TRACE(c.name);
    BuildCombat();
    ParticleSystem* rightTrail = W().FindObject("Player/RightFoot")->GetComponent<ParticleSystem>();
    ParticleSystem* leftTrail = W().FindObject("Player/LeftFoot")->GetComponent<ParticleSystem>();
    for (int i = 0; i < 200 && combat->SelectedAnimationIndex() != c.randomKickBefore; ++i)
      combat->RandomizeKick();
    ASSERT_EQ(combat->SelectedAnimationIndex(), c.randomKickBefore);
    combat->isFighting = true;
    combat->StartFighting(c.sprint, c.crowd);
    Step();
    EXPECT_EQ(rightTrail->Emission().enabled, c.rightTrail);
    EXPECT_EQ(leftTrail->Emission().enabled, !c.rightTrail);
    W().Destroy(*player);
    Frame();
  }
}

TEST_F(CombatTest, TheScanRunsEachStepWhileTheLevelIsActiveAndTheTornadoIsOff) {
  // Plain Build leaves the level active. The fixture records a report for each scan, with or
  // without a target, so the count is the number of scans.
  Build();
  Step(5);
  EXPECT_EQ(reports.size(), 5u);
  level->active = false;
  Step(5);
  EXPECT_EQ(reports.size(), 5u);
  level->active = true;
  // Time left above zero turns the tornado on and the count stays at 5; zero turns it off and the
  // next step scans again.
  tornado->OnTimeLeftChanged(5);
  controller->HasTarget = true;
  Step(5);
  EXPECT_EQ(reports.size(), 5u);
  tornado->OnTimeLeftChanged(0);
  Step(1);
  EXPECT_EQ(reports.size(), 6u);
}

TEST_F(CombatTest, AKickFoundByTheScanEndsInTheTargetsInitialHit) {
  Build();
  TargetStandIn& t = Target("t", Vec3(0, 0, 5));
  Step();
  ASSERT_FALSE(reports.empty());
  EXPECT_TRUE(reports.back().found);
  EXPECT_EQ(combat->CachedTargetFound(), &t);
  // Runs past the forced hit at 0.4 s. The scan goes on meanwhile, but the same entity is not
  // attacked again, so one hit is expected.
  RunFor(0.5);
  ASSERT_EQ(t.hits.size(), 1u);
}

TEST_F(CombatTest, TheSpeedUpPlaysTheAnimatorFaster) {
  BuildCombat();
  Frame();
  EXPECT_FLOAT_EQ(animator->speed, 1);
  speedup->OnTimeLeftChanged(5);
  Frame();
  EXPECT_FLOAT_EQ(animator->speed, 2);
  speedup->OnTimeLeftChanged(-0.01f);
  Frame();
  EXPECT_FLOAT_EQ(animator->speed, 1);
}

}  // namespace
}  // namespace PlayerTests
