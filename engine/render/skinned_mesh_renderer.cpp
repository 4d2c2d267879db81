/*
 * Finds a bone transform for each mesh part by name, then turns the parts into mesh instances
 * placed by those bones. Parts and bones pair up by index alone.
 */
#include "engine/render/skinned_mesh_renderer.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.hpp"

namespace Engine {

namespace {
// Tests `root` before its children, so the first of several equal names wins.
Transform* FindByName(Transform& root, const std::string& name) {
  if (root.GetGameObject().Name() == name) return &root;
  for (Transform* child : root.Children())
    if (Transform* t = FindByName(*child, name)) return t;
  return nullptr;
}
}  // namespace

void SkinnedMeshRenderer::Awake() {
  if (bones_.empty() && sharedMesh_) BindBonesByName(rootBone ? *rootBone : GetTransform());
}

void SkinnedMeshRenderer::BindBonesByName(Transform& root) {
  bones_.clear();
  if (!sharedMesh_) return;
  // A bone that is not found still takes an entry, which keeps later parts on their own index.
  for (const SkinnedMeshPart& part : sharedMesh_->parts)
    bones_.emplace_back(FindByName(root, part.bone));
}

void SkinnedMeshRenderer::Collect(RenderQueue& queue) const {
  if (!sharedMesh_) return;
  MeshInstance base = BaseInstance();
  // SetSharedMesh keeps the old bones, so the lengths can differ: 5 parts with 3 bones draw 3.
  size_t count = std::min(sharedMesh_->parts.size(), bones_.size());
  for (size_t i = 0; i < count; ++i) {
    const Transform* bone = bones_[i].Get();
    if (!bone || !bone->GetGameObject().ActiveInHierarchy()) continue;
    const SkinnedMeshPart& part = sharedMesh_->parts[i];
    MeshInstance instance = base;
    // Read from the right: scale, turn, move, then bone to world.
    instance.model = bone->LocalToWorld() * glm::translate(Mat4(1), part.offset) *
                     glm::mat4_cast(part.rotation) * glm::scale(Mat4(1), part.size);
    instance.color = Color(base.color.r * part.color.r, base.color.g * part.color.g,
                           base.color.b * part.color.b, base.color.a * part.color.a);
    queue.AddMesh(part.shape, instance);
  }
}

}  // namespace Engine
