/*
 * Keeps track of the enabled renderers, particle systems and lights and turns them into a
 * RenderQueue. Renderers and particle systems remember their list position in sceneIndex_, so
 * adding and removing them needs no search; lights are searched for instead. PostLateUpdate clears
 * out dead references and steps the particles, and BuildQueue collects from what is still alive.
 */
#include "engine/render/render_scene.hpp"

#include <algorithm>

#include "engine/camera/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"

namespace Engine {

namespace {
/// Swap-remove keeping each member's index in its `sceneIndex_`.
template <class T>
void AddTo(std::vector<Ref<T>>& list, T& item, int& index) {
  // A non-negative index means the item is already listed, so a second Add does nothing.
  if (index >= 0) return;
  index = static_cast<int>(list.size());
  list.emplace_back(&item);
}
template <class T, class IndexOf>
void RemoveFrom(std::vector<Ref<T>>& list, int& index, IndexOf indexOf) {
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  size_t i = static_cast<size_t>(index);
  if (i + 1 != list.size()) {
    list[i] = list.back();
    // The former last item now sits at index and must learn so before index, which may be the
    // removed item's own member, becomes -1.
    if (T* moved = list[i].Get()) indexOf(*moved) = index;
  }
  list.pop_back();
  index = -1;
}
}  // namespace

void RenderScene::Add(Renderer& renderer) {
  AddTo(renderers_, renderer, renderer.sceneIndex_);
}
void RenderScene::Remove(Renderer& renderer) {
  RemoveFrom(renderers_, renderer.sceneIndex_, [](Renderer& r) -> int& { return r.sceneIndex_; });
}
void RenderScene::Add(ParticleSystem& system) {
  AddTo(particleSystems_, system, system.sceneIndex_);
}
void RenderScene::Remove(ParticleSystem& system) {
  RemoveFrom(particleSystems_, system.sceneIndex_,
             [](ParticleSystem& p) -> int& { return p.sceneIndex_; });
}

void RenderScene::Add(Light& light) {
  // Dead references go too. Adding a light again moves it to the end, behind the others when Sun
  // picks the first active one.
  std::erase_if(lights_, [&](const Ref<Light>& l) { return !l || l.Get() == &light; });
  lights_.emplace_back(&light);
}

void RenderScene::Remove(Light& light) {
  std::erase_if(lights_, [&](const Ref<Light>& l) { return !l || l.Get() == &light; });
}

const Light* RenderScene::Sun() const {
  for (const Ref<Light>& l : lights_)
    if (const Light* light = l.Get(); light && light->IsActiveAndEnabled()) return light;
  return nullptr;
}

void RenderScene::PostLateUpdate() {
  // A subclass that skipped the base OnDisable would leave a dead entry behind.
  for (size_t i = renderers_.size(); i-- > 0;) {
    if (renderers_[i]) continue;
    // Going backwards, whatever is swapped into slot i has already been checked. A local index is
    // used because the object that held the original is gone.
    int index = static_cast<int>(i);
    RemoveFrom(renderers_, index, [](Renderer& r) -> int& { return r.sceneIndex_; });
  }
  for (size_t i = particleSystems_.size(); i-- > 0;) {
    if (particleSystems_[i]) continue;
    int index = static_cast<int>(i);
    RemoveFrom(particleSystems_, index, [](ParticleSystem& p) -> int& { return p.sceneIndex_; });
  }
  float dt = world_.Time().deltaTime();
  // Walking by index and re-reading size() keeps the loop valid if the list changes during a Step.
  for (size_t i = 0; i < particleSystems_.size(); ++i)
    if (ParticleSystem* s = particleSystems_[i].Get()) s->Step(dt);
}

void RenderScene::BuildQueue(RenderQueue& queue, const Camera* camera) const {
  queue.Clear();
  // Set before collecting, since lines are turned towards this point. Without a camera the queue
  // keeps its earlier viewPoint and both sorts are skipped.
  if (camera) queue.viewPoint = camera->GetTransform().Position();
  for (const Ref<Renderer>& r : renderers_)
    if (const Renderer* renderer = r.Get()) renderer->Collect(queue);
  for (const Ref<ParticleSystem>& s : particleSystems_)
    if (const ParticleSystem* system = s.Get()) system->Collect(queue);
  if (!camera) return;
  Vec3 eye = queue.viewPoint;
  auto farFirst = [eye](const ParticleInstance& a, const ParticleInstance& b) {
    Vec3 da = a.position - eye, db = b.position - eye;
    return glm::dot(da, da) > glm::dot(db, db);
  };
  // Blending needs far to near; additive particles stay unsorted because a sum does not depend on
  // order.
  std::stable_sort(queue.particles.begin(), queue.particles.end(), farFirst);
  queue.SortOpaqueNearFirst();
}

}  // namespace Engine
