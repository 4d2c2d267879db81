#pragma once
#include "engine/core/world.hpp"
#include "framework/utilities/initializable_behaviour.hpp"
#include "framework/utilities/singleton_slot.hpp"

namespace Orvessa::Internal::Utilities {

/// A behaviour with one shared instance per world, found in the scene on first use and
/// initialised then. `T` is the deriving class (or the base that names the shared instance).
template <class T>
class InitializableSingleton : public InitializableBehaviour {
 public:
  /// The first active `T` of the current world's scene, found and `Initialize`d on the first
  /// access (and again after the found one was destroyed); nullptr while the scene holds
  /// none, in which case the next access looks again.
  static T* Instance() {
    SingletonSlot<T>& slot = SingletonSlot<T>::Current();
    if (T* instance = slot.m_instance.Get()) return instance;
    T* found = Engine::World::Current().FindFirstActive<T>();
    // Remembered before Initialize, so an access from inside it does not initialise again.
    slot.m_instance = found;
    if (found) found->Initialize();
    return found;
  }
};

}  // namespace Orvessa::Internal::Utilities
