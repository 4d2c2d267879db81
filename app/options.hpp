#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

/// Everything the command line can set.
struct Options {
  bool headless = false;
  int frames = -1;  ///< Frames to run before exiting; -1 runs until quit.
  uint64_t seed = 0;
  bool seedGiven = false;
  std::string dataDir;
};

/// Result of parsing: options to run with, or an exit code (help, version, bad flag).
struct ParseResult {
  Options options;
  std::optional<int> exitCode;
  std::string output;  ///< Text to print (usage, version or the error).
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);

}  // namespace App
