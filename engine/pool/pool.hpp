#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace Engine {

class GameObject;
class ObjectPool;
class PooledObject;
class Template;
class Transform;

/// The instances of one template: those out in the scene and those waiting, inactive, under the
/// pool's own root object. Made by `ObjectPool` at the first spawn of its template.
class Pool {
 public:
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  const Template& GetTemplate() const { return *template_; }
  /// Most instances the pool keeps, out and waiting together; 0 or less means no limit (the
  /// default). Lowering it destroys waiting instances beyond it now and the surplus out ones
  /// when they come back.
  void SetCapacity(int capacity);
  int Capacity() const { return capacity_; }
  /// With recycling on, a spawn on a full pool takes back its oldest instance still out;
  /// with it off (the default) such a spawn gives nothing.
  void SetRecycle(bool recycle) { recycle_ = recycle; }
  bool Recycle() const { return recycle_; }

  /// Instances alive, out and waiting.
  int Count() const { return count_; }
  /// Instances out in the scene.
  int SpawnedCount() const { return spawnedCount_; }
  /// Instances waiting in the pool.
  int WaitingCount() const { return count_ - spawnedCount_; }

 private:
  friend class ObjectPool;
  friend class PooledObject;
  struct Out {
    Ref<PooledObject> instance;
    uint32_t life;
  };
  Pool(ObjectPool& owner, const Template& tmpl);

  GameObject* Spawn(Vec3 position, Quat rotation, Transform* parent, bool keepWorldPosition);
  GameObject& Make(Vec3 position, Quat rotation, Transform* parent, bool keepWorldPosition);
  GameObject& Reuse(PooledObject& instance, Vec3 position, Quat rotation, Transform* parent,
                    bool keepWorldPosition);
  void HandOut(PooledObject& instance);
  PooledObject* TakeWaiting();
  void RecycleOldest();
  bool HasRoom() const { return capacity_ <= 0 || count_ < capacity_; }
  void DespawnNow(PooledObject& instance);
  void Leave(PooledObject& instance);
  void InstanceGone(PooledObject& instance);
  Transform& Root();

  ObjectPool& owner_;
  const Template* template_;
  Ref<GameObject> root_;
  std::vector<Ref<PooledObject>> waiting_;
  std::deque<Out> out_;  ///< in spawn order; entries of instances since returned are skipped
  int count_ = 0;
  int spawnedCount_ = 0;
  int capacity_ = 0;
  bool recycle_ = false;
  bool warnedFull_ = false;
};

}  // namespace Engine
