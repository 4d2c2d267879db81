#pragma once
#include <string>
#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/color.hpp"
#include "engine/render/primitive_mesh.hpp"

namespace Engine {

/// One rigid piece of a skinned mesh, carried by a bone.
struct SkinnedMeshPart {
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Name of the bone the piece belongs to (used to bind bones by name).
  std::string bone;
  /// The piece's shape.
  PrimitiveType shape = PrimitiveType::Box;
  /// Scale of the shape in the bone's space, metres for a box.
  Vec3 size{0.2f};
  /// Position of the shape's centre in the bone's space.
  Vec3 offset{0};
  /// Turn of the shape in the bone's space.
  Quat rotation{kIdentity};
  /// Multiplies the material's colour (skin, clothes).
  Color color{1, 1, 1, 1};
};

/// A character's low-poly mesh: per bone a primitive shape, size and offset. Part i is drawn
/// on bone i of the renderer's bone list.
class SkinnedMesh : public Asset {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// One per bone, in bone-list order.
  std::vector<SkinnedMeshPart> parts;

  int BoneCount() const { return static_cast<int>(parts.size()); }
  /// Bone names in part order.
  std::vector<std::string> BoneNames() const;
};

}  // namespace Engine
