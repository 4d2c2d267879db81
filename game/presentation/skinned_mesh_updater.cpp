/*
 * Puts a mesh rigged on one copy of a skeleton onto a renderer that uses another copy. The model
 * renderer supplies the bone order the mesh expects, and each of its bones is replaced by the
 * target's bone of the same name. The component does this once, when it wakes.
 */
#include "game/presentation/skinned_mesh_updater.hpp"

#include <vector>

#include "engine/content/registration.hpp"
#include "engine/core/game_object.hpp"

namespace {

/// The bone list a renderer has, binding it by name first when it never woke to do so.
const std::vector<Engine::Ref<Engine::Transform>>& CurrentBones(
    Engine::SkinnedMeshRenderer& renderer) {
  // Binds only when the list is empty, a mesh is there to name the bones, and the renderer never
  // woke. The search starts at the root bone, or at the renderer's own transform without one.
  if (renderer.Bones().empty() && renderer.SharedMesh() && !renderer.IsAwake())
    renderer.BindBonesByName(renderer.rootBone ? *renderer.rootBone : renderer.GetTransform());
  return renderer.Bones();
}

}  // namespace

void SkinnedMeshUpdaterExchanger::SetMeshWithBones(Engine::SkinnedMeshRenderer& target,
                                                   const MeshInfo& meshInfo) {
  // The target's skeleton is read before the new mesh goes on: binding by name needs the
  // mesh it was rigged for.
  std::vector<Engine::Ref<Engine::Transform>> own = CurrentBones(target);
  target.SetSharedMesh(meshInfo.mesh);
  std::vector<Engine::Ref<Engine::Transform>> model;
  if (Engine::SkinnedMeshRenderer* renderer = meshInfo.meshRenderer.Get())
    model = CurrentBones(*renderer);
  // Skin weights refer to bones by index, so each model bone keeps its slot even when nothing
  // matches. Model bones Hip, Spine, Head against own bones Head, Hip give Hip, none, Head.
  std::vector<Engine::Ref<Engine::Transform>> bones(model.size());
  for (size_t i = 0; i < model.size(); ++i) {
    const Engine::Transform* wanted = model[i].Get();
    if (!wanted) continue;
    const std::string& name = wanted->GetGameObject().Name();
    for (const Engine::Ref<Engine::Transform>& bone : own) {
      if (bone && bone->GetGameObject().Name() == name) {
        bones[i] = bone;
        // With duplicate names the first own bone wins.
        break;
      }
    }
  }
  target.SetBones(std::move(bones));
}

void SkinnedMeshUpdater::Awake() {
  // Without a renderer the swap is skipped.
  if (meshRenderer) SkinnedMeshUpdaterExchanger::SetMeshWithBones(*meshRenderer, newMeshInfo);
}

void MeshInfo::RegisterType() {
  Engine::Register<MeshInfo>::Struct().TK_FIELD(&MeshInfo::meshRenderer).TK_FIELD(&MeshInfo::mesh);
}

void SkinnedMeshUpdater::RegisterType() {
  using Engine::Register;
  // The struct is registered before the component that has a field of its type.
  MeshInfo::RegisterType();
  Register<SkinnedMeshUpdater>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&SkinnedMeshUpdater::meshRenderer)
      .TK_FIELD(&SkinnedMeshUpdater::newMeshInfo)
      .Validate([](const SkinnedMeshUpdater& u, const Engine::Validation& v) {
        if (!u.meshRenderer) v.Error("meshRenderer", "is required");
        if (!u.newMeshInfo.meshRenderer) v.Error("newMeshInfo", "needs a model meshRenderer");
        if (!u.newMeshInfo.mesh) v.Error("newMeshInfo", "needs a mesh");
      });
}
