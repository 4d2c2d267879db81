#pragma once
#include <functional>

#include "engine/core/routine.hpp"

namespace Orvessa::Internal::Utilities {

/// Routines for `BehaviourExtensions` to start on a component; they stop, without calling
/// back, when that component's object is deactivated or destroyed.
struct HelperRoutines {
  /// Waits `time` seconds (game time when `useTimeScale`, else real time; always at least
  /// until the next frame), then calls `callback` if it is set.
  static Engine::Routine InvokeRoutine(std::function<void()> callback, float time,
                                       bool useTimeScale);
  /// Checks `checkCondition` at once and then every `pollingInterval` seconds (each wait at
  /// least one frame); when it is unset or returns true, calls `callback` if set and ends.
  static Engine::Routine PollingRoutine(std::function<bool()> checkCondition,
                                        std::function<void()> callback, float pollingInterval,
                                        bool useTimeScale);
};

}  // namespace Orvessa::Internal::Utilities
