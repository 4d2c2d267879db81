#include "engine/render/render_queue.hpp"

#include <algorithm>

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

namespace {
/// Squared distance from `point` to the world box around a unit primitive placed by `model`.
float BoxDistance2(const Mat4& model, Vec3 point) {
  Vec3 centre(model[3]);
  Vec3 half =
      0.5f * (glm::abs(Vec3(model[0])) + glm::abs(Vec3(model[1])) + glm::abs(Vec3(model[2])));
  Vec3 outside = glm::max(glm::abs(point - centre) - half, Vec3(0));
  return glm::dot(outside, outside);
}
}  // namespace

void RenderQueue::SortOpaqueNearFirst() {
  std::vector<std::pair<float, size_t>> order;
  std::vector<MeshInstance> sorted;
  for (auto& list : opaque) {
    order.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) order[i] = {BoxDistance2(list[i].model, viewPoint), i};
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
  size_t keepBlended = max * particles.size() / total;
  size_t keepAdditive = max - keepBlended;
  auto nearest = [this](std::vector<ParticleInstance>& list, size_t keep) {
    if (list.size() <= keep) return;
    std::vector<std::pair<float, size_t>> order(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      Vec3 d = list[i].position - viewPoint;
      order[i] = {glm::dot(d, d), i};
    }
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
