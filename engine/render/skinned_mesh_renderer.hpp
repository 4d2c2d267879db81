#pragma once
#include <vector>

#include "engine/core/transform.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/skinned_mesh.hpp"

namespace Engine {

struct RenderTypes;

/// Draws a `SkinnedMesh` on a skeleton: part i of the shared mesh follows bone i of `bones`
/// (an absent bone hides its part). When content gives no bone list, the bones are found by
/// the mesh's names among the descendants of `rootBone` (or of this object) at first
/// activation.
class SkinnedMeshRenderer : public Renderer {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Where binding by name searches; this object when absent.
  Ref<Transform> rootBone;

  /// The mesh drawn; shared with every renderer that names it.
  SkinnedMesh* SharedMesh() const { return sharedMesh_; }
  /// Wears another mesh; the bone list stays as it is.
  void SetSharedMesh(SkinnedMesh* mesh) { sharedMesh_ = mesh; }
  /// The skeleton's transforms, in the order the mesh expects.
  const std::vector<Ref<Transform>>& Bones() const { return bones_; }
  void SetBones(std::vector<Ref<Transform>> bones) { bones_ = std::move(bones); }
  /// Binds each part to the first transform named like its bone under `root`, depth first.
  void BindBonesByName(Transform& root);

  /// One instance per part whose bone is present and active.
  void Collect(RenderQueue& queue) const override;

 protected:
  void Awake() override;

 private:
  SkinnedMesh* sharedMesh_ = nullptr;
  std::vector<Ref<Transform>> bones_;
};

}  // namespace Engine
