#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/bot_skill.hpp"

namespace App {

/// Everything the command line can set.
struct Options {
  bool headless = false;
  int frames = -1;  ///< Frames to run before exiting; -1 runs until quit.
  uint64_t seed = 0;
  bool seedGiven = false;
  std::string dataDir;       ///< Saves and logs; empty: the user's data folder.
  std::string contentDir;    ///< Where content/ is; empty: the build's own.
  std::string analyticsLog;  ///< Progression events as JSON lines; empty: memory only.
  bool validate = false;     ///< Load all content, print every problem, exit 1 if any.
  std::string validateDir;   ///< Content folder to validate; empty: contentDir.
  int fps = 60;              ///< Frame cap when vsync is not available.
  std::string screenshot;    ///< PNG of the last frame of a --frames run.
  bool mute = false;         ///< Sound and music off for this run (the saved settings stay).
  bool verbose = false;      ///< Also echo the debug log lines.
  bool frameStats = false;   ///< Print the windowed run's frame times at exit.

  // Headless play, record and replay, reports and balance (flags in app/play_options.cpp).
  int startLevel = -1;     ///< --level: stored level number to start at; -1 keeps the store's.
  bool bot = false;        ///< --bot: the autopilot plays.
  int levels = 0;          ///< --levels: exit after this many levels ended; 0: no limit.
  std::string recordFile;  ///< --record
  std::string replayFile;  ///< --replay
  std::string reportFile;  ///< --report
  int balanceRuns = 0;     ///< --balance
  std::string balanceOut;  ///< --balance-out
  int jobs = 0;            ///< --jobs: balance worker processes; 0: one per core.
  int balanceShard = 0;    ///< --balance-shard I/N: I, from 1
  int balanceShards = 0;   ///< --balance-shard I/N: N; 0: the whole balance
  std::vector<std::string> balanceMerge;  ///< --balance-merge: shard files or folders
  bool botSkillGiven = false;             ///< --bot-skill was given: balance that skill only
  std::string scene;            ///< --scene; empty: the game scene if present, else the demo.
  double levelTimeLimit = 600;  ///< --level-time-limit: game seconds before a level is given up.

  /// --bot-skill: how well the autopilot plays, with --bot and in --balance.
  BotSkill botSkill = BotSkill::Expert;
};

/// Exit code of a command line that cannot be run (the usual convention for usage errors).
inline constexpr int kUsageExitCode = 2;

/// Result of parsing: options to run with, or an exit code (help, version, bad flag).
struct ParseResult {
  Options options;
  std::optional<int> exitCode;
  /// Text to print: the usage or version (exit 0), or one line naming the flag and what is
  /// wrong with it, ending in "see --help" (exit 2).
  std::string output;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);

/// What is wrong with options that parsed but cannot be used (a data folder that is a file,
/// an analytics log that cannot be written), as "--flag: problem"; empty when they can run.
std::string CheckOptions(const Options& options);

/// The content folder to use: the option, else $TK_CONTENT_DIR, else the source tree's.
std::string ResolveContentDir(const Options& options);

}  // namespace App
