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

}  // namespace Engine

/// Checks a programmer's contract in every build, release and CI included: when `cond` is
/// false it throws `Engine::AssertionError` naming the file, the line, the condition and
/// `message`. Content problems are reported through the content report instead.
#define TK_ASSERT(cond, message)                                                          \
  do {                                                                                    \
    if (!(cond)) ::Engine::detail::AssertionFailed(#cond, (message), __FILE__, __LINE__); \
  } while (false)
