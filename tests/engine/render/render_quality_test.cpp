/*
 * Checks how a quality tier is chosen and how the particle budget is applied, without opening a
 * window. The first two tests go from a renderer string or a tier name to the resulting settings.
 * The last one fills a RenderQueue by hand and looks at what LimitParticles leaves.
 */
#include <gtest/gtest.h>

#include "engine/render/render_quality.hpp"
#include "engine/render/render_queue.hpp"

using namespace Engine;

namespace {

TEST(RenderQualityTest, SoftwareRasterisersGetTheCheapTier) {
  struct Case {
    const char* renderer;
    bool software;
  } cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
               {"softpipe", true},
               {"Software Rasterizer", true},
               {"Google SwiftShader", true},
               {"Mali-G78", false},
               {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
               {"", false}};
  for (const Case& c : cases) {
    RenderQuality q = RenderQuality::For(c.renderer);
    EXPECT_EQ(q.name, c.software ? "software" : "full") << c.renderer;
    if (c.software) {
      EXPECT_EQ(q.msaaSamples, 0);
      // Compared with the defaults and not with fixed numbers, so the tiers can be tuned without
      // touching the test.
      EXPECT_LT(q.shadowMapSize, RenderQuality{}.shadowMapSize);
      EXPECT_LT(q.maxParticles, RenderQuality{}.maxParticles);
      EXPECT_LT(q.sceneScale, 1.0f);
    } else {
      EXPECT_EQ(q.msaaSamples, 4);
      EXPECT_EQ(q.sceneScale, 1.0f);
    }
  }
}

TEST(RenderQualityTest, NamedTiersAndTheirDescription) {
  RenderQuality q;
  ASSERT_TRUE(RenderQuality::Named("software", q));
  EXPECT_EQ(q.name, "software");
  EXPECT_NE(q.Describe().find("software quality: 0x MSAA"), std::string::npos) << q.Describe();
  ASSERT_TRUE(RenderQuality::Named("full", q));
  EXPECT_EQ(q.msaaSamples, 4);
  RenderQuality kept = q;
  // An unknown name is reported by the return value, and the tier loaded before keeps its name.
  EXPECT_FALSE(RenderQuality::Named("ultra", q));
  EXPECT_EQ(q.name, kept.name);
}

// Places a particle on the z axis, so seen from the origin its distance is z.
ParticleInstance At(float z) {
  ParticleInstance p;
  p.position = Vec3(0, 0, z);
  return p;
}

TEST(RenderQualityTest, ParticleBudgetKeepsTheNearestAndTheBlendedOrder) {
  RenderQueue q;
  q.viewPoint = Vec3(0);
  for (float z : {9.0f, 7.0f, 5.0f, 3.0f, 1.0f}) q.particles.push_back(At(z));  // far to near
  for (float z : {2.0f, 8.0f, 4.0f, 6.0f, 10.0f}) q.additiveParticles.push_back(At(z));
  // The budget is shared by both lists: of ten particles the four nearest are 1, 2, 3 and 4.
  // Blended ones must stay far to near, so 3 comes before 1; the additive ones keep the order in
  // which they were added.
  q.LimitParticles(4);
  ASSERT_EQ(q.particles.size(), 2u);
  EXPECT_EQ(q.particles[0].position.z, 3.0f);
  EXPECT_EQ(q.particles[1].position.z, 1.0f);
  ASSERT_EQ(q.additiveParticles.size(), 2u);
  EXPECT_EQ(q.additiveParticles[0].position.z, 2.0f);
  EXPECT_EQ(q.additiveParticles[1].position.z, 4.0f);

  RenderQueue small;
  small.particles.push_back(At(1));
  small.LimitParticles(4);
  EXPECT_EQ(small.particles.size(), 1u);
  small.LimitParticles(0);
  EXPECT_TRUE(small.particles.empty());
}

}  // namespace
