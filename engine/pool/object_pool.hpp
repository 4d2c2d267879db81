#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/world_system.hpp"
#include "engine/pool/pool.hpp"
#include "engine/pool/pooled_object.hpp"

namespace Engine {

class Template;
class World;

/// The world's object pool (`World::Get<ObjectPool>()`), one `Pool` per template. A spawn hands
/// out a waiting instance (as it was left: the caller re-initialises it) or makes a new one; a
/// despawn deactivates the instance and moves it under the pool's root object, so its routines
/// and scheduled calls stop and no level it hung under can take it along when destroyed.
/// Instances destroyed by anyone else simply drop out of the pool's books.
class ObjectPool final : public WorldSystem {
 public:
  explicit ObjectPool(World& world);
  ~ObjectPool() override;

  /// An active instance of `tmpl` under `parent` (or as a root). With `keepWorldPosition`
  /// the position and rotation are world values, else local to `parent`. Its components get
  /// `OnEnable` (and, when new, `Awake`) inside the call, already at their place. Nothing
  /// (nullptr, with a warning) when the pool is full and does not recycle.
  GameObject* Spawn(const Template& tmpl, Vec3 position, Quat rotation, Transform* parent = nullptr,
                    bool keepWorldPosition = true);
  /// The same spawn, returning the first T on the instance's root object (nullptr without one).
  template <class T>
  T* Spawn(const Template& tmpl, Vec3 position, Quat rotation, Transform* parent = nullptr,
           bool keepWorldPosition = true) {
    GameObject* object = Spawn(tmpl, position, rotation, parent, keepWorldPosition);
    return object ? object->GetComponent<T>() : nullptr;
  }
  /// Returns `object` to its pool: at once for a delay of 0, else in the EndOfFrame hook of the
  /// frame in which `delay` seconds of game time have passed (before deferred destruction).
  /// An object already in its pool, or handed out again since a delayed despawn was asked,
  /// is left alone. An object the pool did not make is destroyed instead, with a warning.
  void Despawn(GameObject& object, float delay = 0);

  /// The pool of `tmpl`, or nullptr before its first spawn.
  Pool* FindPool(const Template* tmpl) const;
  Pool* FindPool(const Template& tmpl) const { return FindPool(&tmpl); }
  /// The pool of `tmpl`, made if needed (to set its capacity before the first spawn).
  Pool& GetPool(const Template& tmpl);
  /// Instances alive in all pools, out and waiting (leak checks).
  int InstanceCount() const;
  /// Instances of all pools out in the scene.
  int SpawnedCount() const;

  /// Delayed despawns that are due.
  void EndOfFrame() override;

  World& GetWorld() const { return world_; }

 private:
  friend class Pool;
  struct Pending {
    Ref<PooledObject> instance;
    uint32_t life;
    double due;
  };
  Transform& Root();

  World& world_;
  std::vector<std::unique_ptr<Pool>> pools_;
  std::unordered_map<const Template*, Pool*> byTemplate_;  ///< look-up only, never iterated
  Ref<GameObject> root_;
  std::vector<Pending> pending_;
};

}  // namespace Engine
