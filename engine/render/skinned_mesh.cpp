/*
 * Lists the bone name of each mesh part, repeated and empty names included.
 */
#include "engine/render/skinned_mesh.hpp"

namespace Engine {

std::vector<std::string> SkinnedMesh::BoneNames() const {
  std::vector<std::string> names;
  names.reserve(parts.size());
  for (const SkinnedMeshPart& p : parts) names.push_back(p.bone);
  return names;
}

}  // namespace Engine
