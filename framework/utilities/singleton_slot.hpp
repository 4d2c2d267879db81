#pragma once
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "framework/utilities/world_local.hpp"

namespace Orvessa::Internal::Utilities {

/// Where a world keeps the shared instance of `T`: it lives and dies with the world, so one
/// test's instance never leaks into the next.
template <class T>
class SingletonSlot final : public Engine::WorldService {
 public:
  explicit SingletonSlot(Engine::World&) {}
  ~SingletonSlot() override { WorldLocal<SingletonSlot>::Forget(this); }

  /// The current world's slot.
  static SingletonSlot& Current() { return WorldLocal<SingletonSlot>::Get(); }

  /// The remembered instance; absent once it was destroyed.
  Engine::Ref<T> m_instance;
};

}  // namespace Orvessa::Internal::Utilities
