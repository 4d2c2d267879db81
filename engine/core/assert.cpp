/*
 * Turns a failed check into an exception whose text reads like "a.cpp:12: message (x > 0)".
 */
#include "engine/core/assert.hpp"

namespace Engine::detail {

void AssertionFailed(const char* condition, const std::string& message, const char* file,
                     int line) {
  throw AssertionError(std::string(file) + ":" + std::to_string(line) + ": " + message + " (" +
                       condition + ")");
}

}  // namespace Engine::detail
