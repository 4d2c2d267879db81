/*
 * Keeps one process-wide atomic switch that decides whether a failed assertion, raised as an
 * exception, escapes the handler that caught it or is left for that handler to deal with.
 */
#include "engine/core/assert.hpp"

#include <atomic>

namespace Engine {

namespace {
#ifdef NDEBUG
std::atomic<bool> gAssertionsStopTheRun{false};
#else
std::atomic<bool> gAssertionsStopTheRun{true};
#endif
}  // namespace

bool AssertionsStopTheRun() {
  return gAssertionsStopTheRun.load(std::memory_order_relaxed);
}

void SetAssertionsStopTheRun(bool stop) {
  gAssertionsStopTheRun.store(stop, std::memory_order_relaxed);
}

bool StopsTheRun(const std::exception& error) {
  return AssertionsStopTheRun() && dynamic_cast<const AssertionError*>(&error);
}

void StopOnAssertion(const std::exception& error) {
  // The bare `throw` keeps the original exception's dynamic type; with no exception being handled
  // it would call `std::terminate`.
  if (StopsTheRun(error)) throw;
}

namespace detail {

void AssertionFailed(const char* condition, const std::string& message, const char* file,
                     int line) {
  throw AssertionError(std::string(file) + ":" + std::to_string(line) + ": " + message + " (" +
                       condition + ")");
}

}  // namespace detail

}  // namespace Engine
