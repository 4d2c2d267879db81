#pragma once
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"

namespace Orvessa::Internal::Utilities {

/// Call-later and polling on a component; what they start belongs to that component.
struct BehaviourExtensions {
  /// Starts `HelperRoutines::InvokeRoutine` on `behaviour`: `callback` runs after `time`
  /// seconds (game or real time), no earlier than the next frame. The id stops it early; an
  /// empty id when `behaviour`'s object is inactive (nothing is scheduled then).
  static Engine::RoutineId Invoke(Engine::Component& behaviour, std::function<void()> callback,
                                  float time, bool useTimeScale = true);
  /// Starts `HelperRoutines::PollingRoutine` on `behaviour`. The first check runs inside this
  /// call, so a condition already true calls back before it returns (and the id is empty).
  static Engine::RoutineId StartPolling(Engine::Component& behaviour,
                                        std::function<bool()> checkCondition,
                                        std::function<void()> callback, float pollingInterval,
                                        bool useTimeScale = true);
  /// The `T` on `behaviour`'s object, added when there is none.
  template <class T>
  static T& GetOrAddComponent(Engine::Component& behaviour) {
    return behaviour.GetGameObject().GetOrAddComponent<T>();
  }
};

/// The same look-up on a scene object.
struct SceneObjectExtensions {
  /// The `T` on `object` (subclasses included), added when there is none.
  template <class T>
  static T& GetOrAddComponent(Engine::GameObject& object) {
    return object.GetOrAddComponent<T>();
  }
};

}  // namespace Orvessa::Internal::Utilities
