#include "app/play_options.hpp"

#include <CLI/CLI.hpp>
#include <limits>

#include "app/flag_checks.hpp"
#include "game/flow/game_manager.hpp"

namespace App {

namespace {

CLI::Option* Existing(CLI::App& cli, const std::string& name) {
  try {
    return cli.get_option(name);
  } catch (const CLI::OptionNotFound&) {
    return nullptr;
  }
}

constexpr int64_t kNoLimit = std::numeric_limits<int>::max();

}  // namespace

void AddPlayFlags(CLI::App& cli, Options& o) {
  auto* level = cli.add_option("--level", o.startLevel,
                               "Start at level number N (0-based, as stored: the bar shows N+1); "
                               "written to the settings store before the game starts")
                    ->check(WholeNumber(0, GameManager::kMaxLevel))
                    ->type_name("N");
  auto* bot = cli.add_flag("--bot", o.bot,
                           "Let the autopilot play through the on-screen joystick (windowed too)");
  cli.add_option("--levels", o.levels,
                 "Play until N levels have ended (won or lost), then exit with a summary")
      ->check(WholeNumber(1, kNoLimit))
      ->type_name("N");
  auto* record = cli.add_option("--record", o.recordFile,
                                "Record the seed, the content hash and every frame's input to FILE")
                     ->type_name("FILE");
  auto* replay = cli.add_option("--replay", o.replayFile,
                                "Play FILE again (same binary and content give the same game)")
                     ->type_name("FILE");
  auto* report =
      cli.add_option("--report", o.reportFile, "Write one JSON entry per level played to FILE")
          ->type_name("FILE");
  auto* balance =
      cli.add_option("--balance", o.balanceRuns,
                     "N bot runs from an empty store (seeds 1..N), each until its first "
                     "loss or 20 levels; print win rates, stars and durations")
          ->check(WholeNumber(1, kNoLimit))
          ->type_name("N");
  cli.add_option("--balance-out", o.balanceOut,
                 "Folder DIR for the balance report (balance.json, balance.png)")
      ->type_name("DIR")
      ->needs(balance);
  cli.add_option("--scene", o.scene,
                 "Scene to play, relative to the content folder (default: scenes/game.json, "
                 "else scenes/demo.json)")
      ->type_name("FILE");
  cli.add_option("--level-time-limit", o.levelTimeLimit,
                 "Game seconds after which a headless level is given up as a timeout")
      ->check(PositiveSeconds())
      ->type_name("SECONDS");
  replay->excludes(record)->excludes(bot)->excludes(level);
  if (CLI::Option* seed = Existing(cli, "--seed")) replay->excludes(seed);
  // A balance run writes its own report, into --balance-out.
  balance->excludes(replay)->excludes(record)->excludes(level)->excludes(report);
}

}  // namespace App
