/*
 * Runs particle systems in a test world by advancing game time, then checks how many particles
 * live and what state they are in. The tests switch off continuous emission at first and add the
 * bursts, rates or direct Emit calls they need, so that each count can be worked out by hand. Two
 * tests also collect the particles into a render queue to check what would be drawn.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/render/particle_system.hpp"
#include "engine/render/render_scene.hpp"
#include "support/world_fixture.hpp"

using namespace Engine;

namespace {

class ParticleSystemTest : public TestSupport::WorldTest {
 protected:
  // With `active` false, a test can set up bursts before the object is first activated. An active
  // system is already running when it is returned, so tests that change its timing call Restart()
  // afterwards.
  ParticleSystem& Make(const std::string& name = "fx", bool active = true) {
    GameObject& go = W().CreateObject(name);
    go.SetActive(active);
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    ps.startLifetime = 1.0f;
    ps.Emission().rateOverTime = 0;
    return ps;
  }
};

TEST_F(ParticleSystemTest, BurstFiresOnActivationAndReactivationRestarts) {
  ParticleSystem& ps = Make("hit", false);
  ps.looping = false;
  ps.Emission().bursts = {{0, 12}};
  ps.GetGameObject().SetActive(true);
  EXPECT_EQ(ps.ParticleCount(), 12) << "a burst at 0 shows in the activation frame";
  Frames(10);
  EXPECT_EQ(ps.ParticleCount(), 12);
  ps.GetGameObject().SetActive(false);
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_FALSE(ps.IsPlaying());
  ps.GetGameObject().SetActive(true);
  EXPECT_EQ(ps.ParticleCount(), 12);
  EXPECT_FLOAT_EQ(ps.Particles()[0].age, 0) << "fresh particles, not the old ones";
}

TEST_F(ParticleSystemTest, RateEmitsOverGameTimeAndParticlesDieAtTheirLifetime) {
  ParticleSystem& ps = Make();
  ps.Emission().rateOverTime = 30;
  ps.startLifetime = 0.5f;
  RunFor(0.5);
  // 30 a second for 0.5 seconds gives 15; the margin of 1 allows for how births fall on frames.
  EXPECT_NEAR(ps.ParticleCount(), 15, 1);
  RunFor(1.0);
  // With a lifetime of 0.5 seconds, only the births of the last half second are alive, again 30 *
  // 0.5 = 15.
  EXPECT_NEAR(ps.ParticleCount(), 15, 1) << "as many die as are born";
  W().Time().SetTimeScale(0);
  int before = ps.ParticleCount();
  Frames(30);
  EXPECT_EQ(ps.ParticleCount(), before) << "paused game time stops the effect";
}

TEST_F(ParticleSystemTest, EmissionSwitchStopsBirthsButLetsParticlesLive) {
  ParticleSystem& ps = Make();
  ps.Emission().rateOverTime = 60;
  // Longer than the whole test, so no particle dies and a changed count can only come from births.
  ps.startLifetime = 10;
  RunFor(0.5);
  int alive = ps.ParticleCount();
  ASSERT_GT(alive, 20);
  ParticleEmission emission = ps.EmissionSwitch();
  EXPECT_TRUE(emission.Enabled());
  emission.SetEnabled(false);
  EXPECT_FALSE(ps.Emission().enabled);
  RunFor(0.5);
  EXPECT_EQ(ps.ParticleCount(), alive);
  emission.SetEnabled(true);
  RunFor(0.5);
  EXPECT_GT(ps.ParticleCount(), alive);

  // The handle outlives its system: from here it must report itself invalid and ignore calls
  // instead of reaching the destroyed object.
  W().Destroy(ps.GetGameObject());
  Frame();
  EXPECT_FALSE(emission.IsValid());
  EXPECT_FALSE(emission.Enabled());
  emission.SetEnabled(true);  // no target: ignored
}

TEST_F(ParticleSystemTest, NonLoopingSystemStopsAfterItsDuration) {
  ParticleSystem& ps = Make();
  ps.looping = false;
  ps.duration = 0.5f;
  ps.startLifetime = 0.3f;
  ps.Emission().rateOverTime = 20;
  ps.Restart();
  // At 0.6 seconds the duration of 0.5 is over, but late particles may still live. The last are
  // born by 0.5 and die by 0.8, so at 1.0 nothing is left.
  RunFor(0.6);
  EXPECT_FALSE(ps.IsPlaying());
  RunFor(0.4);
  EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, LoopingBurstsRepeatEachCycle) {
  ParticleSystem& ps = Make();
  ps.duration = 0.5f;
  ps.startLifetime = 10;
  // The cycle is 0.5 seconds long: 3 at the start, 2 more at 0.25 make 5 by 0.3, and the next
  // cycle's 3 at 0.5 make 8 by 0.55.
  ps.Emission().bursts = {{0, 3}, {0.25f, 2}};
  ps.Restart();
  EXPECT_EQ(ps.ParticleCount(), 3);
  RunFor(0.3);
  EXPECT_EQ(ps.ParticleCount(), 5);
  RunFor(0.25);
  EXPECT_EQ(ps.ParticleCount(), 8);
}

TEST_F(ParticleSystemTest, OwnSeedRepeatsTheEffectAndLeavesTheWorldGeneratorAlone) {
  // Starts from the fixture's seed and so predicts the world generator's first number. If any
  // system below drew from that generator, the comparison at the end would differ.
  Random reference(seed_);
  uint32_t expected = reference.NextUInt();
  ParticleSystem& a = Make("a");
  ParticleSystem& b = Make("b");
  for (ParticleSystem* ps : {&a, &b}) {
    ps->shape = ParticleShape::Sphere;
    ps->startSpeed = MinMax(1, 5);
    ps->Emit(20);
  }
  for (size_t i = 0; i < 20; ++i) EXPECT_EQ(a.Particles()[i].velocity, b.Particles()[i].velocity);
  std::vector<Vec3> first;
  for (const auto& p : a.Particles()) first.push_back(p.velocity);
  a.Restart();
  a.Emit(20);
  for (size_t i = 0; i < 20; ++i)
    EXPECT_EQ(a.Particles()[i].velocity, first[i]) << "a restart replays";
  EXPECT_EQ(W().Random().NextUInt(), expected) << "the world's sequence was not touched";

  ParticleSystem& c = Make("c");
  c.useWorldRandom = true;
  c.Emit(1);
  Random again(seed_);
  // Skips the number already drawn by the check above. Without the draws made by `c`, the next two
  // numbers would be equal.
  again.NextUInt();
  EXPECT_NE(W().Random().NextUInt(), again.NextUInt())
      << "with useWorldRandom the world's generator is drawn";
}

TEST_F(ParticleSystemTest, GravityCapAndWorldSpace) {
  ParticleSystem& ps = Make();
  ps.maxParticles = 5;
  ps.Emit(10);
  EXPECT_EQ(ps.ParticleCount(), 5);
  ps.Clear();
  ps.gravityModifier = 1;
  ps.shape = ParticleShape::Point;
  ps.startSpeed = 0.0f;
  ps.simulationSpace = ParticleSpace::World;
  ps.GetTransform().SetPosition({3, 0, 0});
  ps.Emit(1);
  ps.GetTransform().SetPosition({10, 0, 0});  // world particles stay where they were born
  RunFor(0.5);
  ASSERT_EQ(ps.ParticleCount(), 1);
  EXPECT_NEAR(ps.Particles()[0].position.x, 3, 1e-5f);
  // Half a second of normal gravity, about 9.8 * 0.5, gives roughly -4.9 from a start at rest.
  EXPECT_LT(ps.Particles()[0].velocity.y, -4.0f);
  RenderQueue q;
  ps.Collect(q);
  ASSERT_EQ(q.particles.size(), 1u);
  EXPECT_NEAR(q.particles[0].position.x, 3, 1e-5f);
}

TEST_F(ParticleSystemTest, AHugeBurstOrRateStopsAtAFullPool) {
  // Each would loop billions of times, or overflow the count, if the full pool did not stop it.
  ParticleSystem& ps = Make();
  ps.maxParticles = 50;
  ps.Emit(std::numeric_limits<int>::max());
  EXPECT_EQ(ps.ParticleCount(), 50);
  ps.Clear();
  // Even one frame's share of this rate is far beyond what an int can count, so it must be limited
  // before it is used as a number of births.
  ps.Emission().rateOverTime = std::numeric_limits<float>::max();
  Frames(3);
  EXPECT_EQ(ps.ParticleCount(), 50);
}

TEST_F(ParticleSystemTest, ColourAndSizeChangeOverLife) {
  ParticleSystem& ps = Make();
  ps.startSize = 1.0f;
  ps.sizeOverLifetimeEnd = 3;
  ps.startColor = Color(1, 0.5f, 0, 1);
  ps.colorOverLifetimeStart = Color(1, 1, 1, 1);
  ps.colorOverLifetimeEnd = Color(1, 1, 1, 0);
  ps.startLifetime = 1.0f;
  ps.Emit(1);
  RunFor(0.5);
  RenderQueue q;
  ps.Collect(q);
  ASSERT_EQ(q.particles.size(), 1u);
  // Halfway through life the size is midway from 1 to 3, and alpha midway from 1 to 0. The margins
  // allow for the age not being exactly half after whole frames.
  EXPECT_NEAR(q.particles[0].size, 2, 0.05f);
  EXPECT_NEAR(q.particles[0].color.a, 0.5f, 0.03f);
  // The start colour is multiplied by the colour over life: 0.5 * 1 stays 0.5.
  EXPECT_FLOAT_EQ(q.particles[0].color.g, 0.5f);
}

}  // namespace
