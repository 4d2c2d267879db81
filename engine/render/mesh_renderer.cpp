/*
 * Queues one instance per collection, looking up the sibling filter each time, so a filter added
 * or changed later takes effect immediately.
 */
#include "engine/render/mesh_renderer.hpp"

#include "engine/core/game_object.hpp"

namespace Engine {

PrimitiveType MeshRenderer::Primitive() const {
  if (const MeshFilter* filter = GetComponent<MeshFilter>()) return filter->primitive;
  return primitive;
}

void MeshRenderer::Collect(RenderQueue& queue) const {
  MeshInstance instance = BaseInstance();
  instance.model = GetTransform().LocalToWorld();
  queue.AddMesh(Primitive(), instance);
}

}  // namespace Engine
