/*
 * Checks command-line values and words what is wrong with them. The two validators parse a flag's
 * text, while the two path checks look at the disk without creating anything. They share one
 * convention: an empty string means no problem, and other text is the message to show.
 */
#include "app/flag_checks.hpp"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>

namespace App {

namespace fs = std::filesystem;

namespace {

bool IsOpen(int64_t hi) {
  return hi == std::numeric_limits<int64_t>::max() || hi == std::numeric_limits<int>::max();
}

std::string RangeWords(int64_t lo, int64_t hi) {
  return IsOpen(hi) ? std::to_string(lo) + " or more"
                    : std::to_string(lo) + " to " + std::to_string(hi);
}

}  // namespace

bool Writable(const fs::path& path) {
  return ::access(path.c_str(), W_OK) == 0;
}

CLI::Validator WholeNumber(int64_t lo, int64_t hi) {
  auto check = [lo, hi](std::string& text) -> std::string {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, value);
    std::string range = RangeWords(lo, hi);
    // from_chars takes no leading space or plus sign and stops at the first character that does
    // not fit, so '12x' fails because the end was not reached.
    if (text.empty() || at != end || ec == std::errc::invalid_argument)
      return "must be a whole number, " + range + " (not '" + text + "')";
    // On overflow from_chars leaves value at 0, so the sign tells which way the number went:
    // twenty nines without a minus are too large.
    bool tooLarge = ec == std::errc::result_out_of_range ? text[0] != '-' : value > hi;
    if (tooLarge && IsOpen(hi))
      return "must be at most " + std::to_string(hi) + " (not " + text + ")";
    // The error code is tested again because a hugely negative number leaves value at 0, which may
    // lie inside the range.
    if (tooLarge || value < lo || ec == std::errc::result_out_of_range)
      return "must be " + range + " (not " + text + ")";
    return {};
  };
  return CLI::Validator(check, "N");
}

CLI::Validator PositiveSeconds() {
  auto check = [](std::string& text) -> std::string {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, value);
    // from_chars also reads 'nan' and 'inf' as numbers, hence the test for a finite value.
    if (text.empty() || at != end || ec != std::errc() || !std::isfinite(value) || value <= 0)
      return "must be a number of seconds above 0 (not '" + text + "')";
    return {};
  };
  return CLI::Validator(check, "SECONDS");
}

std::string OutputFileProblem(const std::string& flag, const std::string& path) {
  std::error_code ec;
  fs::path file(path);
  fs::path parent = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  if (fs::is_directory(file, ec)) return flag + ": " + path + " is a folder";
  if (!fs::is_directory(parent, ec))
    return flag + ": no folder " + parent.string() + " to write it in";
  // Output goes in by a rename beside it: the folder must take new files.
  if (!Writable(parent)) return flag + ": " + path + " cannot be written";
  return {};
}

std::string OutputFolderProblem(const std::string& flag, const std::string& path) {
  std::error_code ec;
  fs::path dir(path);
  if (fs::exists(dir, ec) && !fs::is_directory(dir, ec))
    return flag + ": " + path + " is a file, not a folder";
  // Climbs to the nearest path that exists: for a/b/c with just a present, a is tested. A relative
  // path with no existing part runs out empty and falls back to the current folder.
  fs::path existing = dir;
  while (!existing.empty() && !fs::exists(existing, ec)) existing = existing.parent_path();
  if (existing.empty()) existing = ".";
  // The climb can end at a regular file, as it does for notes.txt/out when notes.txt is a file.
  if (!fs::is_directory(existing, ec))
    return flag + ": " + existing.string() + " is a file, not a folder";
  if (!Writable(existing)) return flag + ": " + existing.string() + " cannot be written";
  return {};
}

}  // namespace App
