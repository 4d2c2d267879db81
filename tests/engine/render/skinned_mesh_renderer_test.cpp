/*
 * Checks how a skinned mesh finds its bones and places its parts on them. The fixture builds a
 * small skeleton, Character/Hips/Head, and a mesh with one part for each bone. The tests bind the
 * bones by name or set them by hand, then read the instances that RenderScene queues. Parts and
 * bones are paired by index, and most expectations rest on that.
 */
#include <gtest/gtest.h>

#include "engine/render/render_scene.hpp"
#include "engine/render/skinned_mesh_renderer.hpp"
#include "support/world_fixture.hpp"

using namespace Engine;

namespace {

class SkinnedMeshRendererTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    root = &W().CreateObject("Character");
    hips = &W().CreateObject("Hips", &root->GetTransform());
    // The head ends up at 1 + 0.5 = 1.5. With the part offsets set below, the centres lie at 1 +
    // 0.1 = 1.1 for the box and 1.5 + 0.2 = 1.7 for the sphere.
    hips->GetTransform().SetLocalPosition({0, 1, 0});
    head = &W().CreateObject("Head", &hips->GetTransform());
    head->GetTransform().SetLocalPosition({0, 0.5f, 0});
    mesh = &W().Assets().Create<SkinnedMesh>("Body");
    mesh->parts = {{"Hips", PrimitiveType::Box, {0.4f, 0.3f, 0.2f}, {0, 0.1f, 0}},
                   {"Head", PrimitiveType::Sphere, {0.3f, 0.3f, 0.3f}, {0, 0.2f, 0}}};
  }
  RenderQueue Queue() {
    RenderQueue q;
    W().Get<RenderScene>().BuildQueue(q, nullptr);
    return q;
  }
  // Walks the lists in the order of the primitive types, not of the mesh parts, so the test that
  // uses it finds the box before the sphere. Column 3 of a model matrix is its position.
  static std::vector<Vec3> Centres(const RenderQueue& q) {
    std::vector<Vec3> out;
    for (const auto& list : q.opaque)
      for (const MeshInstance& m : list) out.emplace_back(m.model[3]);
    return out;
  }
  // Owned by the world, so these are valid only as long as it and the objects live.
  GameObject* root = nullptr;
  GameObject* hips = nullptr;
  GameObject* head = nullptr;
  SkinnedMesh* mesh = nullptr;
};

TEST_F(SkinnedMeshRendererTest, BindsBonesByNameAtFirstActivationAndDrawsPartsOnThem) {
  // Kept inactive while the mesh is assigned, so that the first activation already finds part
  // names to bind. No explicit BindBonesByName call is made.
  root->SetActive(false);
  auto& smr = root->AddComponent<SkinnedMeshRenderer>();
  smr.SetSharedMesh(mesh);
  root->SetActive(true);
  ASSERT_EQ(smr.Bones().size(), 2u);
  EXPECT_EQ(smr.Bones()[0].Get(), &hips->GetTransform());
  EXPECT_EQ(smr.Bones()[1].Get(), &head->GetTransform());
  std::vector<Vec3> c = Centres(Queue());
  ASSERT_EQ(c.size(), 2u);
  EXPECT_NEAR(c[0].y, 1.1f, 1e-5f);                  // box on the hips
  EXPECT_NEAR(c[1].y, 1.7f, 1e-5f);                  // sphere on the head
  hips->GetTransform().SetLocalPosition({2, 1, 0});  // the ragdoll moves a bone
  c = Centres(Queue());
  EXPECT_NEAR(c[0].x, 2, 1e-5f);
  // The head was not moved itself; it follows as a child of the hips.
  EXPECT_NEAR(c[1].x, 2, 1e-5f);
}

TEST_F(SkinnedMeshRendererTest, MissingOrInactiveBonesHideTheirParts) {
  auto& smr = root->AddComponent<SkinnedMeshRenderer>();
  smr.SetSharedMesh(mesh);
  smr.SetBones({Ref<Transform>(&hips->GetTransform())});  // fewer bones than parts
  EXPECT_EQ(Queue().MeshCount(), 1u);
  // The null entry holds the place of the hips, so the head bone still pairs with the second part.
  smr.SetBones({nullptr, Ref<Transform>(&head->GetTransform())});
  EXPECT_EQ(Queue().MeshCount(), 1u);
  head->SetActive(false);
  EXPECT_EQ(Queue().MeshCount(), 0u);
  smr.SetSharedMesh(nullptr);
  EXPECT_EQ(Queue().MeshCount(), 0u);
}

TEST_F(SkinnedMeshRendererTest, MeshSwapKeepsBonesAndHitFlashesEveryPart) {
  auto& smr = root->AddComponent<SkinnedMeshRenderer>();
  smr.SetSharedMesh(mesh);
  smr.BindBonesByName(root->GetTransform());
  SkinnedMesh& other = W().Assets().Create<SkinnedMesh>("Armour");
  // Lists the same bones in the same order, so the bones bound for the first mesh still fit by
  // index.
  other.parts = {{"Hips", PrimitiveType::Cylinder}, {"Head", PrimitiveType::Box}};
  smr.SetSharedMesh(&other);
  EXPECT_EQ(smr.SharedMesh(), &other);
  EXPECT_EQ(smr.Bones().size(), 2u);
  smr.GetMaterial().SetFloat(Material::kHit, 0.8f);
  RenderQueue q = Queue();
  EXPECT_EQ(q.opaque[static_cast<size_t>(PrimitiveType::Cylinder)].size(), 1u);
  EXPECT_EQ(q.opaque[static_cast<size_t>(PrimitiveType::Box)].size(), 1u);
  for (const auto& list : q.opaque)
    for (const MeshInstance& m : list) EXPECT_FLOAT_EQ(m.hit, 0.8f);
}

TEST_F(SkinnedMeshRendererTest, BindByNameTakesTheFirstNamesakeDepthFirst) {
  // A search level by level would meet this one first, as it sits directly under the root. Going
  // depth first, Hips and its child Head come earlier.
  GameObject& twin = W().CreateObject("Head", &root->GetTransform());  // a later sibling of Hips
  auto& smr = root->AddComponent<SkinnedMeshRenderer>();
  smr.SetSharedMesh(mesh);
  smr.BindBonesByName(root->GetTransform());
  EXPECT_EQ(smr.Bones()[1].Get(), &head->GetTransform())
      << "Hips/Head comes before the later sibling";
  EXPECT_NE(smr.Bones()[1].Get(), &twin.GetTransform());
}

}  // namespace
