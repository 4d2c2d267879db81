/*
 * Binds the waiting routines of HelperRoutines to a component by starting them through its
 * StartRoutine. The callables are moved into the routine, so they live on after the call returns.
 */
#include "framework/utilities/behaviour_extensions.hpp"

#include "framework/utilities/helper_routines.hpp"

namespace Orvessa::Internal::Utilities {

Engine::RoutineId BehaviourExtensions::Invoke(Engine::Component& behaviour,
                                              std::function<void()> callback, float time,
                                              bool useTimeScale) {
  return behaviour.StartRoutine(
      HelperRoutines::InvokeRoutine(std::move(callback), time, useTimeScale));
}

Engine::RoutineId BehaviourExtensions::StartPolling(Engine::Component& behaviour,
                                                    std::function<bool()> checkCondition,
                                                    std::function<void()> callback,
                                                    float pollingInterval, bool useTimeScale) {
  // An interval of 0 still waits a frame between checks, which gives the transitions their check
  // per frame.
  return behaviour.StartRoutine(HelperRoutines::PollingRoutine(
      std::move(checkCondition), std::move(callback), pollingInterval, useTimeScale));
}

}  // namespace Orvessa::Internal::Utilities
