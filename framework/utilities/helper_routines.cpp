/*
 * Coroutines that wait on the engine's clock and then call back once. Their parameters are taken
 * by value because the body resumes after the caller has returned.
 */
#include "framework/utilities/helper_routines.hpp"

namespace Orvessa::Internal::Utilities {

Engine::Routine HelperRoutines::InvokeRoutine(std::function<void()> callback, float time,
                                              bool useTimeScale) {
  if (useTimeScale)
    co_await Engine::WaitSeconds(time);
  else
    co_await Engine::WaitSecondsRealtime(time);
  if (callback) callback();
}

Engine::Routine HelperRoutines::PollingRoutine(std::function<bool()> checkCondition,
                                               std::function<void()> callback,
                                               float pollingInterval, bool useTimeScale) {
  // Checking before waiting means a condition that turns true at the third check costs two waits,
  // about 1 second at an interval of 0.5.
  while (checkCondition && !checkCondition()) {
    if (useTimeScale)
      co_await Engine::WaitSeconds(pollingInterval);
    else
      co_await Engine::WaitSecondsRealtime(pollingInterval);
  }
  if (callback) callback();
}

}  // namespace Orvessa::Internal::Utilities
