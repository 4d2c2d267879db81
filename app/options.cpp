/*
 * Turns the program's arguments into an Options value, or into an exit code and a text to print.
 * ParseCommandLine lets CLI11 fill most fields directly, but takes --frames, --fps and --seed as
 * strings, so that ParseWhole can check and word their ranges. Options that parse then go through
 * CheckOptions, which looks at the file system before anything runs. ResolveContentDir is a
 * separate step for the caller, since contentDir stays empty when its flag is absent.
 */
#include "app/options.hpp"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <sstream>

#include "app/flag_checks.hpp"
#include "app/play_options.hpp"

namespace App {

namespace {

namespace fs = std::filesystem;

std::string UsageError(const std::string& problem) {
  return "tumblekick: " + problem + " (see --help)\n";
}

/// `text` as a whole number in [lo, hi]; the problem in words otherwise.
template <class T>
std::string ParseWhole(const std::string& text, T lo, T hi, T& out) {
  const char* end = text.data() + text.size();
  // from_chars stops at the first character that does not belong to the number: "12x" stores 12
  // and leaves `at` on the x, so only `at == end` proves that the whole text was read.
  auto [at, ec] = std::from_chars(text.data(), end, out);
  // A number too big for T still counts as whole, because from_chars moves past all its digits; it
  // is then reported as out of range, not as "not a whole number".
  bool whole = !text.empty() && at == end && ec != std::errc::invalid_argument;
  // from_chars of an unsigned type refuses a sign: "-1" is a number, just out of range.
  bool negative = !text.empty() && text[0] == '-';
  std::string range = std::to_string(lo) + " to " + std::to_string(hi);
  if (!whole && !negative) return "'" + text + "' is not a whole number (" + range + ")";
  // The error code has to be tested as well as `out`, which from_chars leaves unchanged on
  // overflow. For --fps 99999999999 it still holds the default 60, which lies within 1 to 1000.
  if (negative || ec == std::errc::result_out_of_range || out < lo || out > hi)
    return text + " is out of range (" + range + ")";
  return {};
}

/// CLI11's reasons, said the way the rest of our messages are.
std::string Describe(const CLI::ParseError& e) {
  std::string what = e.what();
  if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
    // "The following argument(s) were not expected: a b": name the first as given.
    std::istringstream rest(what.substr(what.find(": ") + 2));
    std::string first;
    for (std::string word; rest >> word;) first = word;  // CLI11 lists them last to first
    // A lone "-" is called an argument, not a flag.
    bool flag = first.size() > 1 && first[0] == '-';
    return first + (flag ? ": unknown flag" : ": unexpected argument");
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
    std::string flag = what.substr(0, what.find(": "));
    // CLI11 throws the same type for too few and too many values, so the wording of its message
    // decides between the two.
    bool missing = what.find("missing") != std::string::npos;
    return flag + (missing ? ": needs a value" : ": given more than once");
  }
  return what;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  // These stay empty when their flag is absent, and the checks after the parse take empty as "not
  // given".
  std::string frames, seed, fps;
  CLI::App cli{"tumblekick: a 3D arcade kick-runner", "tumblekick"};
  cli.set_version_flag("--version", std::string("tumblekick ") + TK_VERSION + "\n");
  cli.add_flag("--headless", o.headless, "Run without a window or audio device");
  cli.add_option("--frames", frames, "Run this many frames, then exit")->type_name("N");
  cli.add_option("--seed", seed, "Seed of the random generator, 0 or more (printed at start)")
      ->type_name("N");
  cli.add_option("--data-dir", o.dataDir,
                 "Folder for saves and logs (default: the user's data folder)")
      ->type_name("DIR");
  cli.add_option("--content", o.contentDir, "Content folder (default: the one next to the sources)")
      ->type_name("DIR");
  cli.add_option("--analytics-log", o.analyticsLog,
                 "Append each progression event to FILE as a JSON line")
      ->type_name("FILE");
  // The folder is optional, so validateDir can be empty although the flag was given; o.validate is
  // therefore set from the option's count after the parse.
  auto* validate =
      cli.add_option(
             "--validate", o.validateDir,
             "Load all content in DIR (default: --content), print every problem; exit 1 if any")
          ->expected(0, 1)
          ->type_name("[DIR]");
  cli.add_option("--fps", fps, "Frame cap when vsync is unavailable (1 to 1000)")->type_name("N");
  cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame (with --frames N)")
      ->type_name("FILE");
  cli.add_flag("--mute", o.mute, "Start with sound and music off (the saved settings stay)");
  cli.add_flag("-v,--verbose", o.verbose,
               "Also print the debug log lines (coins, power-ups, pause)");
  cli.add_flag("--frame-stats", o.frameStats,
               "At exit, print the mean, p50 and p99 frame times of the windowed run");
  // Has to follow --seed above: AddPlayFlags looks that option up by name to forbid it together
  // with --replay.
  AddPlayFlags(cli, o);
  // CLI11 reads a vector from its back. {"tumblekick", "--fps", "30"} becomes {"30", "--fps",
  // "tumblekick"}, so the program name is now last and pop_back removes it.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  if (!reversed.empty()) reversed.pop_back();  // program name
  try {
    cli.parse(reversed);
  } catch (const CLI::ParseError& e) {
    // Help and version also arrive as exceptions, with exit code 0. Their text is caught in string
    // streams, so printing is left to the caller.
    if (e.get_exit_code() == 0) {
      std::ostringstream out, err;
      cli.exit(e, out, err);
      result.output = out.str() + err.str();
      result.exitCode = 0;
    } else {
      result.output = UsageError(Describe(e));
      result.exitCode = kUsageExitCode;
    }
    return result;
  }
  auto fail = [&](const std::string& problem) {
    result.output = UsageError(problem);
    result.exitCode = kUsageExitCode;
    return result;
  };
  if (!frames.empty()) {
    // 0 is accepted, but -1 is not: running until quit is only had by leaving the flag out, which
    // keeps the field's default.
    if (std::string p = ParseWhole(frames, 0, std::numeric_limits<int>::max(), o.frames);
        !p.empty())
      return fail("--frames: " + p);
  }
  if (!fps.empty()) {
    if (std::string p = ParseWhole(fps, 1, 1000, o.fps); !p.empty()) return fail("--fps: " + p);
  }
  o.seedGiven = !seed.empty();
  if (o.seedGiven) {
    if (std::string p = ParseWhole<uint64_t>(seed, 0, std::numeric_limits<uint64_t>::max(), o.seed);
        !p.empty())
      return fail("--seed: " + p);
  } else {
    // The remainder keeps a clock seed within 0 to 999999: a tick count of 1234567890 gives
    // 567890.
    o.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) %
             1000000;
  }
  o.validate = validate->count() > 0;
  if (std::string p = CheckOptions(o); !p.empty()) return fail(p);
  return result;
}

// Reports the first problem found and stops. The queries made here pass an error_code, so a path
// that cannot be examined reads as "no" instead of throwing.
std::string CheckOptions(const Options& o) {
  std::error_code ec;
  if (!o.dataDir.empty()) {
    if (std::string p = OutputFolderProblem("--data-dir", o.dataDir); !p.empty()) return p;
  }
  if (!o.analyticsLog.empty()) {
    fs::path file(o.analyticsLog);
    // A bare file name has an empty parent path, which stands for the current folder.
    fs::path parent = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (fs::is_directory(file, ec)) return "--analytics-log: " + o.analyticsLog + " is a folder";
    if (!fs::is_directory(parent, ec))
      return "--analytics-log: no folder " + parent.string() + " to write it in";
    // An existing log needs to be writable itself; for a new one the folder must be, since the
    // file has yet to be created.
    if (fs::exists(file, ec) ? !Writable(file) : !Writable(parent))
      return "--analytics-log: " + o.analyticsLog + " cannot be written";
  }
  if (!o.contentDir.empty() && !fs::is_directory(o.contentDir, ec))
    return "--content: no folder " + o.contentDir;
  if (o.validate && !o.validateDir.empty() && !fs::is_directory(o.validateDir, ec))
    return "--validate: no folder " + o.validateDir;
  if (!o.replayFile.empty()) {
    // Tested before existence, because a folder exists too and would pass the next check.
    if (fs::is_directory(o.replayFile, ec)) return "--replay: " + o.replayFile + " is a folder";
    if (!fs::exists(o.replayFile, ec)) return "--replay: no file " + o.replayFile;
  }
  // Checked before playing: a session of many levels must not end in "cannot write".
  for (const auto& [flag, path] : {std::pair{"--record", &o.recordFile},
                                   {"--report", &o.reportFile},
                                   {"--screenshot", &o.screenshot}}) {
    if (path->empty()) continue;
    if (std::string p = OutputFileProblem(flag, *path); !p.empty()) return p;
  }
  if (!o.balanceOut.empty()) {
    if (std::string p = OutputFolderProblem("--balance-out", o.balanceOut); !p.empty()) return p;
  }
  return {};
}

std::string ResolveContentDir(const Options& options) {
  if (!options.contentDir.empty()) return options.contentDir;
  // A variable that is set but empty is skipped like an unset one.
  if (const char* env = std::getenv("TK_CONTENT_DIR"); env && *env) return env;
  return std::string(TK_SOURCE_DIR) + "/content";
}

}  // namespace App
