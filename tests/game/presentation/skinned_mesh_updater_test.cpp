/*
 * Checks that giving a character a new skinned mesh rebinds its renderer to the character's own
 * bones, matched by name and put in the order the new mesh expects. The tests build two rigs, a
 * target and a model, run the exchange, then read back the target's bone names and the names of
 * the bones' parents. The last test goes through the updater component instead, inside a creation
 * batch, where nothing has woken when the swap is set up.
 */
#include <gmock/gmock.h>

#include "game/presentation/skinned_mesh_updater.hpp"
#include "support/world_fixture.hpp"

namespace {

/// Skeletons are flat lists of named bone objects under a root.
class SkinnedMeshUpdaterTest : public TestSupport::WorldTest {
 protected:
  Engine::SkinnedMesh& Mesh(const std::string& name, const std::vector<std::string>& bones) {
    auto& mesh = W().Assets().Create<Engine::SkinnedMesh>(name);
    // One part per bone name, which is enough for a renderer to bind by name.
    for (const std::string& b : bones) mesh.parts.push_back({b});
    return mesh;
  }
  /// A renderer on a new root whose bone list is `bones` in that order (bones made as needed).
  Engine::SkinnedMeshRenderer& Rig(const std::string& name, const std::vector<std::string>& bones,
                                   Engine::SkinnedMesh* mesh = nullptr) {
    Engine::GameObject& root = W().CreateObject(name);
    auto& renderer = root.AddComponent<Engine::SkinnedMeshRenderer>();
    std::vector<Engine::Ref<Engine::Transform>> list;
    for (const std::string& b : bones)
      list.emplace_back(&W().CreateObject(b, &root.GetTransform()).GetTransform());
    renderer.SetBones(list);
    renderer.SetSharedMesh(mesh);
    return renderer;
  }
  // An empty slot reads as "-", so a test can expect a missing bone at an exact index.
  static std::vector<std::string> Names(const Engine::SkinnedMeshRenderer& r) {
    std::vector<std::string> out;
    for (const auto& b : r.Bones()) out.push_back(b ? b->GetGameObject().Name() : "-");
    return out;
  }
  // Names each bone's parent object. `Rig` hangs its bones directly under the root, so this shows
  // which skeleton a bone belongs to: "Target" or "Model".
  static std::vector<std::string> Owners(const Engine::SkinnedMeshRenderer& r) {
    std::vector<std::string> out;
    for (const auto& b : r.Bones()) out.push_back(b ? b->Parent()->GetGameObject().Name() : "-");
    return out;
  }
};

TEST_F(SkinnedMeshUpdaterTest, TheTargetKeepsItsSkeletonInTheNewMeshsOrder) {
  struct Case {
    const char* what;
    std::vector<std::string> target, model, expected;
  };
  const Case cases[] = {
      {"reordered",
       {"Hips", "Chest", "Head"},
       {"Head", "Hips", "Chest"},
       {"Head", "Hips", "Chest"}},
      {"a bone without namesake",
       {"Hips", "Head"},
       {"Hips", "Tail", "Head"},
       {"Hips", "-", "Head"}},
      {"more model bones", {"Hips"}, {"Hips", "Hips", "Arm"}, {"Hips", "Hips", "-"}},
      {"names are case-sensitive", {"hips"}, {"Hips"}, {"-"}},
      {"no model bones", {"Hips"}, {}, {}},
  };
  for (const Case& c : cases) {
    Engine::SkinnedMeshRenderer& target = Rig("Target", c.target);
    Engine::SkinnedMeshRenderer& model = Rig("Model", c.model);
    Engine::SkinnedMesh& mesh = Mesh("New", c.model);
    SkinnedMeshUpdaterExchanger::SetMeshWithBones(target, {&model, &mesh});
    EXPECT_EQ(target.SharedMesh(), &mesh) << c.what;
    EXPECT_EQ(Names(target), c.expected) << c.what;
    for (const std::string& owner : Owners(target)) {
      if (owner != "-") {
        EXPECT_EQ(owner, "Target") << c.what << ": the target's own bones";
      }
    }
    W().Destroy(target.GetGameObject());
    W().Destroy(model.GetGameObject());
    Frame();
  }
}

TEST_F(SkinnedMeshUpdaterTest, TwoTargetBonesOfOneNameGiveTheFirstToEveryModelBoneOfIt) {
  Engine::SkinnedMeshRenderer& target = Rig("Target", {"Arm", "Arm", "Leg"});
  Engine::Transform* firstArm = target.Bones()[0].Get();
  Engine::SkinnedMeshRenderer& model = Rig("Model", {"Leg", "Arm", "Arm"});
  // The mesh has no parts, yet the target still ends with three bones: the list follows the model
  // renderer's bones, here Leg, Arm, Arm.
  SkinnedMeshUpdaterExchanger::SetMeshWithBones(target, {&model, &Mesh("New", {})});
  EXPECT_EQ(target.Bones()[1].Get(), firstArm);
  EXPECT_EQ(target.Bones()[2].Get(), firstArm);
}

TEST_F(SkinnedMeshUpdaterTest, TheUpdaterSwapsOnCreationEvenBeforeTheRenderersBindTheirBones) {
  Engine::SkinnedMesh& oldMesh = Mesh("Old", {"Hips", "Head"});
  Engine::SkinnedMesh& newMesh = Mesh("New", {"Head", "Hips"});
  W().BeginBatch();
  // Neither renderer has a bone list yet: they bind by name when they wake.
  Engine::GameObject& model = W().CreateObject("Model");
  W().CreateObject("Head", &W().CreateObject("Hips", &model.GetTransform()).GetTransform());
  auto& modelRenderer = model.AddComponent<Engine::SkinnedMeshRenderer>();
  modelRenderer.SetSharedMesh(&newMesh);
  Engine::GameObject& character = W().CreateObject("Character");
  // The updater is added before the renderer it will change, and the batch holds back waking until
  // `EndBatch`, so its fields can still be filled in below.
  auto& updater = character.AddComponent<SkinnedMeshUpdater>();
  Engine::Transform& hips = W().CreateObject("Hips", &character.GetTransform()).GetTransform();
  W().CreateObject("Head", &hips);
  auto& renderer = character.AddComponent<Engine::SkinnedMeshRenderer>();
  renderer.SetSharedMesh(&oldMesh);
  updater.meshRenderer = &renderer;
  updater.newMeshInfo = {&modelRenderer, &newMesh};
  W().EndBatch();
  EXPECT_EQ(renderer.SharedMesh(), &newMesh);
  EXPECT_THAT(Names(renderer), testing::ElementsAre("Head", "Hips"));
  // Head sits under Hips and Hips under the character. Bones taken from the model would give
  // "Hips", "Model" instead.
  EXPECT_THAT(Owners(renderer), testing::ElementsAre("Hips", "Character"));
}

}  // namespace
