#pragma once
#include <cstdint>

#include "engine/core/component.hpp"

namespace Engine {

class Pool;

/// Added by the object pool to the root of every instance it makes: which pool the instance
/// belongs to and whether it is out in the scene or waiting in the pool. Game code only reads it.
class PooledObject final : public Component {
 public:
  PooledObject() = default;
  ~PooledObject() override;

  /// The pool that made this instance.
  Pool& GetPool() const { return *pool_; }
  /// True while the instance waits in the pool (inactive, under the pool's root).
  bool InPool() const { return inPool_; }
  /// How many times the instance has been handed out; grows with every spawn.
  uint32_t Life() const { return life_; }

 private:
  friend class Pool;
  // Pools live in a world service, which outlives every object of its world.
  Pool* pool_ = nullptr;
  uint32_t life_ = 0;
  bool inPool_ = false;
  bool leaving_ = false;  ///< already taken off the pool's count (destroyed on despawn)
};

}  // namespace Engine
