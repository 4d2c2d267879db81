#include "engine/render/render_queue.hpp"

namespace Engine {

void RenderQueue::Clear() {
  for (auto& list : opaque) list.clear();
  for (auto& list : transparent) list.clear();
  particles.clear();
  additiveParticles.clear();
  lineTriangles.clear();
}

void RenderQueue::AddMesh(PrimitiveType type, const MeshInstance& instance) {
  int index = static_cast<int>(type);
  if (index < 0 || index >= kPrimitiveTypeCount) return;
  if (instance.color.a <= 0) return;
  auto& lists = instance.color.a < 0.999f ? transparent : opaque;
  lists[static_cast<size_t>(index)].push_back(instance);
}

size_t RenderQueue::MeshCount() const {
  size_t n = 0;
  for (const auto& list : opaque) n += list.size();
  for (const auto& list : transparent) n += list.size();
  return n;
}

}  // namespace Engine
