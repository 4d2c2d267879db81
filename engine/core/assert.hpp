#pragma once
#include <stdexcept>
#include <string>

namespace Engine {

/// A programmer error caught by `TK_ASSERT`: a broken contract of the code, not of content.
class AssertionError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

namespace detail {
[[noreturn]] void AssertionFailed(const char* condition, const std::string& message,
                                  const char* file, int line);
}  // namespace detail

/// Whether an `AssertionError` thrown inside a callback (component messages, routines,
/// scheduled calls, tweens, animation events, contacts) stops the run. On in debug builds and
/// in tests: a broken contract must not pass as a logged line. Off in release builds, where the
/// error is logged with the object's path and the world runs on.
bool AssertionsStopTheRun();
void SetAssertionsStopTheRun(bool stop);

/// Whether `error` is an `AssertionError` while assertions stop the run.
bool StopsTheRun(const std::exception& error);

/// Call first in the handler that catches a callback's error: rethrows the error being handled
/// when it stops the run; returns otherwise.
void StopOnAssertion(const std::exception& error);

}  // namespace Engine

/// Checks a programmer's contract in every build, release and CI included: when `cond` is
/// false it throws `Engine::AssertionError` naming the file, the line, the condition and
/// `message`. Content problems are reported through the content report instead.
#define TK_ASSERT(cond, message)                                                          \
  do {                                                                                    \
    if (!(cond)) ::Engine::detail::AssertionFailed(#cond, (message), __FILE__, __LINE__); \
  } while (false)
