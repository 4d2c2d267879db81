#include "engine/pool/pool.hpp"

#include <algorithm>

#include "engine/core/asset.hpp"
#include "engine/core/world.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/pool/pooled_object.hpp"

namespace Engine {

namespace {

void Place(Transform& t, Vec3 position, Quat rotation, Transform* parent, bool keepWorldPosition) {
  if (keepWorldPosition || !parent)
    t.SetPositionAndRotation(position, rotation);
  else
    t.SetLocalPositionAndRotation(position, rotation);
}

// Destroyed with an ancestor at the end of this frame: keeping it would save an object whose
// components were already told they are going (colliders have left the simulation).
bool Doomed(const GameObject& object) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (t->GetGameObject().IsMarkedForDestroy()) return true;
  return false;
}

}  // namespace

Pool::Pool(ObjectPool& owner, const Template& tmpl) : owner_(owner), template_(&tmpl) {}

void Pool::SetCapacity(int capacity) {
  capacity_ = capacity;
  if (capacity_ <= 0) return;
  while (count_ > capacity_) {
    PooledObject* instance = TakeWaiting();
    if (!instance) break;
    Leave(*instance);
    Destroy(instance->GetGameObject());
  }
}

Transform& Pool::Root() {
  if (GameObject* root = root_.Get(); root && !root->IsMarkedForDestroy())
    return root->GetTransform();
  std::string name =
      "Pool " + (template_->Name().empty() ? std::string("template") : template_->Name());
  GameObject& root = owner_.GetWorld().CreateObject(std::move(name), &owner_.Root());
  root_ = root;
  return root.GetTransform();
}

GameObject* Pool::Spawn(Vec3 position, Quat rotation, Transform* parent, bool keepWorldPosition) {
  PooledObject* instance = TakeWaiting();
  if (!instance && HasRoom()) return &Make(position, rotation, parent, keepWorldPosition);
  if (!instance && recycle_) {
    RecycleOldest();
    instance = TakeWaiting();
    if (!instance && HasRoom()) return &Make(position, rotation, parent, keepWorldPosition);
  }
  if (!instance) {
    if (!warnedFull_) {
      warnedFull_ = true;
      owner_.GetWorld().Log().Warning("ObjectPool: pool of " + template_->Name() +
                                      " is full (capacity " + std::to_string(capacity_) +
                                      ", no recycling): spawn gives nothing");
    }
    return nullptr;
  }
  return &Reuse(*instance, position, rotation, parent, keepWorldPosition);
}

GameObject& Pool::Make(Vec3 position, Quat rotation, Transform* parent, bool keepWorldPosition) {
  World& world = owner_.GetWorld();
  // Built in a batch so the marker is there before any of the instance's own Awake runs.
  world.BeginBatch();
  GameObject* root = nullptr;
  try {
    root = &template_->Build(world, parent);
    root->SetActive(true);
    Place(root->GetTransform(), position, rotation, parent, keepWorldPosition);
    PooledObject& instance = root->AddComponent<PooledObject>();
    instance.pool_ = this;
    ++count_;
    HandOut(instance);
  } catch (...) {
    world.EndBatch();
    throw;
  }
  world.EndBatch();
  return *root;
}

GameObject& Pool::Reuse(PooledObject& instance, Vec3 position, Quat rotation, Transform* parent,
                        bool keepWorldPosition) {
  GameObject& object = instance.GetGameObject();
  Transform& t = object.GetTransform();
  // Local values kept across the move, so a reused instance keeps its scale exactly.
  t.SetParent(parent, false);
  Place(t, position, rotation, parent, keepWorldPosition);
  HandOut(instance);
  object.SetActive(true);
  return object;
}

void Pool::HandOut(PooledObject& instance) {
  instance.inPool_ = false;
  ++instance.life_;
  ++spawnedCount_;
  out_.push_back({Ref<PooledObject>(instance), instance.life_});
  // Entries of returned instances wait at the front behind long-lived ones; drop them now
  // and then so the queue stays near the number of instances out.
  if (out_.size() > 2 * static_cast<size_t>(spawnedCount_) + 16) {
    std::erase_if(out_, [](const Out& o) {
      const PooledObject* p = o.instance.Get();
      return !p || p->inPool_ || p->life_ != o.life;
    });
  }
}

PooledObject* Pool::TakeWaiting() {
  while (!waiting_.empty()) {
    PooledObject* instance = waiting_.back().Get();
    waiting_.pop_back();
    if (instance && instance->inPool_ && !instance->leaving_) return instance;
  }
  return nullptr;
}

void Pool::RecycleOldest() {
  while (!out_.empty()) {
    Out oldest = out_.front();
    out_.pop_front();
    PooledObject* instance = oldest.instance.Get();
    if (!instance || instance->inPool_ || instance->life_ != oldest.life) continue;
    DespawnNow(*instance);
    return;
  }
}

void Pool::DespawnNow(PooledObject& instance) {
  if (instance.inPool_ || instance.leaving_) return;
  instance.inPool_ = true;
  --spawnedCount_;
  GameObject& object = instance.GetGameObject();
  Ref<PooledObject> alive(instance);
  // Deactivated where it stands, so OnDisable still sees its parent; this stops its routines.
  object.SetActive(false);
  if (!alive) return;
  if (Doomed(object)) {
    Leave(instance);
    return;
  }
  if (capacity_ > 0 && count_ > capacity_) {
    Leave(instance);
    Destroy(object);
    return;
  }
  object.GetTransform().SetParent(&Root(), false);
  waiting_.emplace_back(instance);
}

void Pool::Leave(PooledObject& instance) {
  if (instance.leaving_) return;
  instance.leaving_ = true;
  --count_;
  if (!instance.inPool_) --spawnedCount_;
}

void Pool::InstanceGone(PooledObject& instance) {
  if (instance.leaving_) return;
  --count_;
  if (!instance.inPool_) --spawnedCount_;
}

}  // namespace Engine
