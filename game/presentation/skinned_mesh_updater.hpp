#pragma once
#include "engine/render/skinned_mesh.hpp"
#include "engine/render/skinned_mesh_renderer.hpp"

/// A mesh to wear and a model renderer whose bone list is in the order that mesh expects.
struct MeshInfo {
  /// Registers the type and its content fields.
  static void RegisterType();
  /// The model: a renderer rigged for `mesh` (another copy of the same skeleton).
  Engine::Ref<Engine::SkinnedMeshRenderer> meshRenderer;
  /// The new mesh (an asset).
  Engine::SkinnedMesh* mesh = nullptr;
};

/// Puts a skinned mesh rigged on another copy of a skeleton on a renderer of this one.
struct SkinnedMeshUpdaterExchanger {
  /// `target` wears `meshInfo.mesh`; its new bone list has one entry per bone of the model
  /// renderer: the first of the target's own bones with the same name (exact, case-sensitive),
  /// or none. A renderer that has not bound its bones yet (it did not wake) binds them by name
  /// first, as its own activation would.
  static void SetMeshWithBones(Engine::SkinnedMeshRenderer& target, const MeshInfo& meshInfo);
};

/// Swaps the mesh of `meshRenderer` on creation.
class SkinnedMeshUpdater : public Engine::Behaviour {
 public:
  /// The renderer to change (editor, required).
  Engine::Ref<Engine::SkinnedMeshRenderer> meshRenderer;
  /// What it wears (editor, required).
  MeshInfo newMeshInfo;

  static void RegisterType();

 protected:
  void Awake() override;
};
