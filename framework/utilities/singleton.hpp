#pragma once
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "framework/utilities/singleton_slot.hpp"
#include "framework/utilities/type_name.hpp"

namespace Orvessa::Internal::Utilities {

/// A behaviour with one shared instance per world, found in the scene on first use or, when
/// the scene has none, created on a new object named after `T`'s namespace-qualified name.
template <class T>
class Singleton : public Engine::Behaviour {
 public:
  /// The remembered instance, else the first active `T` of the scene, else a new one. Nothing
  /// is called on it beyond what adding a component does (`Awake`, `OnEnable`).
  static T& Instance() {
    SingletonSlot<T>& slot = SingletonSlot<T>::Current();
    if (T* instance = slot.m_instance.Get()) return *instance;
    Engine::World& world = Engine::World::Current();
    T* found = world.FindFirstActive<T>();
    if (!found) {
      Engine::GameObject& holder = world.CreateObject(QualifiedTypeName<T>());
      found = &holder.AddComponent<T>();
    }
    slot.m_instance = found;
    return *found;
  }
};

}  // namespace Orvessa::Internal::Utilities
