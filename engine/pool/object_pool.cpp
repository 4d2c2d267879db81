/*
 * Gives each template a pool of its own and takes instances back at once or after a delay. Spawn
 * makes the pool on demand, while Despawn finds it through the PooledObject marker on the object.
 * Delayed requests wait in pending_ until EndOfFrame passes the due ones to their pools, so that
 * hook has to run each frame.
 */
#include "engine/pool/object_pool.hpp"

#include <cassert>

#include "engine/core/asset.hpp"
#include "engine/core/world.hpp"

namespace Engine {

namespace {
constexpr double kDueEpsilon = 1e-6;  // float delays against the double clock
}

ObjectPool::ObjectPool(World& world) : world_(world) {}

ObjectPool::~ObjectPool() = default;

Transform& ObjectPool::Root() {
  if (GameObject* root = root_.Get(); root && !root->IsMarkedForDestroy())
    return root->GetTransform();
  GameObject& root = world_.CreateObject("ObjectPool");
  root_ = root;
  return root.GetTransform();
}

Pool* ObjectPool::FindPool(const Template* tmpl) const {
  auto it = byTemplate_.find(tmpl);
  return it == byTemplate_.end() ? nullptr : it->second;
}

Pool& ObjectPool::GetPool(const Template& tmpl) {
  if (Pool* pool = FindPool(&tmpl)) return *pool;
  // Held by pointer so that growing pools_ does not move a Pool: byTemplate_ and the instances
  // keep its address.
  pools_.push_back(std::unique_ptr<Pool>(new Pool(*this, tmpl)));
  Pool& pool = *pools_.back();
  byTemplate_.emplace(&tmpl, &pool);
  return pool;
}

GameObject* ObjectPool::Spawn(const Template& tmpl, Vec3 position, Quat rotation, Transform* parent,
                              bool keepWorldPosition) {
  return GetPool(tmpl).Spawn(position, rotation, parent, keepWorldPosition);
}

void ObjectPool::Despawn(GameObject& object, float delay) {
  PooledObject* instance = object.GetComponent<PooledObject>();
  if (!instance) {
    world_.Log().Warning("ObjectPool: " + object.GetTransform().Path() +
                         " was not made by the pool; destroyed instead");
    world_.Destroy(object, delay);
    return;
  }
  if (instance->InPool()) return;
  if (delay > 0) {
    // The life is noted with the request: asked at life 3, it is ignored at life 4, when the
    // instance has already come back and been spawned again.
    pending_.push_back(
        {Ref<PooledObject>(instance), instance->Life(), world_.Time().timeAsDouble() + delay});
    return;
  }
  instance->GetPool().DespawnNow(*instance);
}

void ObjectPool::EndOfFrame() {
  if (pending_.empty()) return;
  double now = world_.Time().timeAsDouble();
  std::vector<Pending> due;
  auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                     [now](const Pending& p) { return p.due > now + kDueEpsilon; });
  due.assign(split, pending_.end());
  pending_.erase(split, pending_.end());
  // OnDisable may ask for more delayed despawns: they join pending_, not this batch.
  for (const Pending& p : due) {
    PooledObject* instance = p.instance.Get();
    if (instance && !instance->InPool() && instance->Life() == p.life)
      instance->GetPool().DespawnNow(*instance);
  }
}

int ObjectPool::InstanceCount() const {
  int n = 0;
  for (const auto& pool : pools_) n += pool->Count();
  return n;
}

int ObjectPool::SpawnedCount() const {
  int n = 0;
  for (const auto& pool : pools_) n += pool->SpawnedCount();
  return n;
}

}  // namespace Engine
