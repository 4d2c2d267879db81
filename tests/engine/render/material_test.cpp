/*
 * Checks the float properties of Material and how a MeshRenderer moves between a shared material
 * and its own copy. GetMaterial() makes the copy on the first call and the renderer draws with it
 * from then on, until SetSharedMaterial() drops it. The flash amount is followed into the queue
 * that RenderScene builds, where it is held between 0 and 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_scene.hpp"
#include "support/world_fixture.hpp"

using namespace Engine;

namespace {

class MaterialTest : public TestSupport::WorldTest {
 protected:
  MeshRenderer& AddRenderer(const std::string& name, Material* material) {
    MeshRenderer& r = W().CreateObject(name).AddComponent<MeshRenderer>();
    // Assigning the field makes no copy, so the renderer stays on the shared material until a test
    // calls GetMaterial(). Null is allowed.
    r.material = material;
    return r;
  }
  /// The flash amounts drawn this frame, in renderer order.
  std::vector<float> DrawnHits() {
    RenderQueue queue;
    W().Get<RenderScene>().BuildQueue(queue, nullptr);
    std::vector<float> hits;
    // Only the opaque lists are read, joined one after the other.
    for (const auto& list : queue.opaque)
      for (const MeshInstance& m : list) hits.push_back(m.hit);
    return hits;
  }
};

TEST_F(MaterialTest, FloatPropertiesDefaultToZeroAndRejectNonFiniteValues) {
  Material m;
  EXPECT_FALSE(m.HasProperty("Hit"));
  EXPECT_EQ(m.GetFloat("Hit"), 0);
  m.SetFloat("Hit", 0.7f);
  EXPECT_TRUE(m.HasProperty("Hit"));
  EXPECT_FLOAT_EQ(m.GetFloat("Hit"), 0.7f);
  m.SetFloat("Hit", std::nanf(""));
  // NaN replaces the earlier 0.7 with 0; the old value is not kept.
  EXPECT_EQ(m.GetFloat("Hit"), 0);
  m.SetFloat("Glow", INFINITY);
  EXPECT_EQ(m.GetFloat("Glow"), 0);
}

TEST_F(MaterialTest, GetMaterialCopiesOnFirstUseSoOneRendererFlashesAlone) {
  Material& shared = W().Assets().Create<Material>("Enemy", Color(1, 0, 0, 1));
  MeshRenderer& a = AddRenderer("a", &shared);
  MeshRenderer& b = AddRenderer("b", &shared);
  EXPECT_EQ(a.SharedMaterial(), &shared);
  EXPECT_FALSE(a.HasMaterialInstance());

  Material& own = a.GetMaterial();
  EXPECT_NE(&own, &shared);
  EXPECT_EQ(&a.GetMaterial(), &own) << "the copy is made once";
  EXPECT_EQ(a.SharedMaterial(), &own) << "after the copy the renderer draws with it";
  EXPECT_EQ(own.color, shared.color);
  own.SetFloat(Material::kHit, 1);
  EXPECT_EQ(shared.GetFloat(Material::kHit), 0);
  EXPECT_EQ(b.SharedMaterial(), &shared);
  // `a` draws its copy with 1 while `b` still draws the shared material with 0.
  EXPECT_EQ(DrawnHits(), (std::vector<float>{1, 0}));

  shared.SetFloat(Material::kHit, 0.5f);
  EXPECT_EQ(DrawnHits(), (std::vector<float>{1, 0.5f}))
      << "the shared asset still reaches the others";
}

TEST_F(MaterialTest, CopyKeepsPropertiesAndDiesWithItsRenderer) {
  Material& shared = W().Assets().Create<Material>("Player");
  shared.SetFloat(Material::kHit, 0.25f);
  MeshRenderer& r = AddRenderer("r", &shared);
  // A Ref does not keep the material alive; it turns false once its target is gone, which is how
  // the end of the copy is seen.
  Ref<Material> own(&r.GetMaterial());
  EXPECT_FLOAT_EQ(own->GetFloat(Material::kHit), 0.25f);
  W().Destroy(r.GetGameObject());
  Frame();
  EXPECT_FALSE(own);
  // The shared material was created through Assets(), not by the renderer, so it outlives it.
  EXPECT_TRUE(Ref<Material>(&shared));
}

TEST_F(MaterialTest, SetSharedMaterialDropsTheCopyAndNoMaterialDrawsDefault) {
  Material& first = W().Assets().Create<Material>("first");
  Material& second = W().Assets().Create<Material>("second");
  MeshRenderer& r = AddRenderer("r", &first);
  r.GetMaterial().SetFloat(Material::kHit, 1);
  r.SetSharedMaterial(&second);
  EXPECT_FALSE(r.HasMaterialInstance());
  EXPECT_EQ(r.SharedMaterial(), &second);

  MeshRenderer& bare = AddRenderer("bare", nullptr);
  EXPECT_EQ(bare.SharedMaterial(), nullptr);
  Material& made = bare.GetMaterial();
  // With nothing to copy from, GetMaterial() makes a material in the default colour, and the
  // renderer adopts it.
  EXPECT_EQ(made.color, kDefaultMaterialColor);
  EXPECT_EQ(bare.SharedMaterial(), &made);
}

TEST_F(MaterialTest, FlashAmountIsClampedForDrawing) {
  Material& m = W().Assets().Create<Material>("m");
  AddRenderer("r", &m);
  m.SetFloat(Material::kHit, 1.6f);  // a yo-yo tween with an overshooting ease
  EXPECT_EQ(DrawnHits(), (std::vector<float>{1}));
  m.SetFloat(Material::kHit, -0.2f);
  EXPECT_EQ(DrawnHits(), (std::vector<float>{0}));
}

}  // namespace
