#pragma once
#include "engine/core/world.hpp"

namespace Orvessa::Internal::Utilities {

/// The current world's instance of service `S` (made on first use and kept for the world's
/// life), through a one-entry cache so hot paths skip the world's service map. `S` must call
/// `Forget(this)` from its destructor: a cache never outlives the instance it points to, and a
/// new world at the old world's address starts from an empty cache.
template <class S>
class WorldLocal {
 public:
  /// The service of `Engine::World::Current()`; asserts that a world exists.
  static S& Get() {
    Engine::World& world = Engine::World::Current();
    if (instance_ && world_ == &world) return *instance_;
    instance_ = &world.Get<S>();
    world_ = &world;
    return *instance_;
  }
  /// Called by `S`'s destructor.
  static void Forget(const S* service) {
    if (instance_ == service) {
      instance_ = nullptr;
      world_ = nullptr;
    }
  }

 private:
  static inline S* instance_ = nullptr;
  static inline Engine::World* world_ = nullptr;
};

}  // namespace Orvessa::Internal::Utilities
