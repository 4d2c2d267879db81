/*
 * Collects one frame's meshes, particles and line triangles and gets them ready to draw. AddMesh
 * files instances by shape and opacity; once viewPoint is set, SortOpaqueNearFirst and
 * LimitParticles order and thin the lists by distance from it. For culling, InstanceBounds makes a
 * world box and ClipVolume tests it against a view-projection.
 */
#include "engine/render/render_queue.hpp"

#include <algorithm>

namespace Engine {

// viewPoint keeps its value, so the caller has to set it. The vectors keep their capacity for the
// next frame.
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

InstanceBounds InstanceBounds::Of(PrimitiveType type, const Mat4& model) {
  const PrimitiveMesh& mesh = GetPrimitiveMesh(type);
  Vec3 localCentre = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
  Vec3 localHalf = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
  InstanceBounds box;
  box.centre = Vec3(model * Vec4(localCentre, 1));
  glm::mat3 linear(model);
  // Each local axis adds its absolute share to every world axis: a unit box turned 45° about y
  // gets half.x = 0.5 × 0.707 + 0.5 × 0.707 = 0.707.
  for (int axis = 0; axis < 3; ++axis) box.half += glm::abs(linear[axis]) * localHalf[axis];
  return box;
}

ClipVolume::ClipVolume(const Mat4& viewProj) {
  Mat4 rows = glm::transpose(viewProj);
  for (int axis = 0; axis < 3; ++axis) {
    // Inside means -w <= x <= w, so w + x and w - x must both be at least 0; y and z work the same
    // way.
    planes_[static_cast<size_t>(axis * 2)] = rows[3] + rows[axis];
    planes_[static_cast<size_t>(axis * 2 + 1)] = rows[3] - rows[axis];
  }
}

bool ClipVolume::MayContain(const InstanceBounds& box) const {
  for (const Vec4& plane : planes_) {
    Vec3 normal(plane);
    // The last term is the box's reach along the normal, so a negative sum means even its
    // innermost corner is outside. Only the sign counts, hence no normalising.
    if (glm::dot(normal, box.centre) + plane.w + glm::dot(glm::abs(normal), box.half) < 0)
      return false;
  }
  return true;
}

void RenderQueue::SortOpaqueNearFirst() {
  std::vector<std::pair<float, size_t>> order;
  std::vector<MeshInstance> sorted;
  for (size_t g = 0; g < opaque.size(); ++g) {
    auto& list = opaque[g];
    order.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      InstanceBounds box = InstanceBounds::Of(static_cast<PrimitiveType>(g), list[i].model);
      // An axis gives zero where the eye is within the box's extent: 2 m above a wide floor gives
      // (0, 2, 0), squared distance 4.
      Vec3 outside = glm::max(glm::abs(viewPoint - box.centre) - box.half, Vec3(0));
      order[i] = {glm::dot(outside, outside), i};
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    sorted.clear();
    for (const auto& [distance, index] : order) sorted.push_back(list[index]);
    list.swap(sorted);
  }
}

size_t RenderQueue::MeshCount() const {
  size_t n = 0;
  for (const auto& list : opaque) n += list.size();
  for (const auto& list : transparent) n += list.size();
  return n;
}

}  // namespace Engine

namespace Engine {

void RenderQueue::LimitParticles(size_t max) {
  size_t total = particles.size() + additiveParticles.size();
  if (total <= max) return;
  // With max 4000, 6000 blended and 2000 additive: 4000 × 6000 / 8000 keeps 3000 blended and
  // leaves 1000 additive.
  size_t keepBlended = max * particles.size() / total;
  size_t keepAdditive = max - keepBlended;
  auto nearest = [this](std::vector<ParticleInstance>& list, size_t keep) {
    if (list.size() <= keep) return;
    std::vector<std::pair<float, size_t>> order(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      Vec3 d = list[i].position - viewPoint;
      order[i] = {glm::dot(d, d), i};
    }
    // Only the split between the nearest ones and the rest is needed, not a full sort. The kept
    // flags then compact the list in its original order.
    std::nth_element(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(keep), order.end());
    std::vector<bool> kept(list.size(), false);
    for (size_t i = 0; i < keep; ++i) kept[order[i].second] = true;
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i)
      if (kept[i]) list[out++] = list[i];
    list.resize(out);
  };
  nearest(particles, keepBlended);
  nearest(additiveParticles, keepAdditive);
}

}  // namespace Engine
