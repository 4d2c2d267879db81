#include "app/play_options.hpp"

#include <CLI/CLI.hpp>

namespace App {

namespace {

CLI::Option* Existing(CLI::App& cli, const std::string& name) {
  try {
    return cli.get_option(name);
  } catch (const CLI::OptionNotFound&) {
    return nullptr;
  }
}

}  // namespace

void AddPlayFlags(CLI::App& cli, Options& o) {
  auto* level = cli.add_option("--level", o.startLevel,
                               "Start at level number N (0-based, as stored: the bar shows N+1); "
                               "written to the settings store before the game starts")
                    ->check(CLI::NonNegativeNumber);
  auto* bot = cli.add_flag("--bot", o.bot,
                           "Let the autopilot play through the on-screen joystick (windowed too)");
  cli.add_option_function<std::string>(
         "--bot-skill", [&o](const std::string& name) { o.botSkill = *ParseBotSkill(name); },
         "How well the autopilot plays (with --bot or --balance): novice reacts late, steers "
         "loosely and looks a short way ahead; casual in between; expert (the default) plays "
         "its best")
      ->check(CLI::IsMember({BotSkillName(BotSkill::Novice), BotSkillName(BotSkill::Casual),
                             BotSkillName(BotSkill::Expert)}))
      ->type_name("novice|casual|expert");
  cli.add_option("--levels", o.levels,
                 "Play until N levels have ended (won or lost), then exit with a summary")
      ->check(CLI::PositiveNumber);
  auto* record =
      cli.add_option("--record", o.recordFile,
                     "Record the seed, the content hash and every frame's input to FILE");
  auto* replay = cli.add_option("--replay", o.replayFile,
                                "Play FILE again (same binary and content give the same game)");
  cli.add_option("--report", o.reportFile, "Write one JSON entry per level played to FILE");
  auto* balance =
      cli.add_option("--balance", o.balanceRuns,
                     "N bot runs from an empty store (seeds 1..N), each until its first "
                     "loss or 20 levels; print win rates, stars and durations")
          ->check(CLI::PositiveNumber);
  cli.add_option("--balance-out", o.balanceOut,
                 "Folder for the balance report (balance.json, balance.png)")
      ->needs(balance);
  cli.add_option("--scene", o.scene,
                 "Scene to play, relative to the content folder (default: scenes/game.json, "
                 "else scenes/demo.json)");
  cli.add_option("--level-time-limit", o.levelTimeLimit,
                 "Game seconds after which a headless level is given up as a timeout")
      ->check(CLI::PositiveNumber);
  replay->excludes(record)->excludes(bot)->excludes(level);
  if (CLI::Option* seed = Existing(cli, "--seed")) replay->excludes(seed);
  balance->excludes(replay)->excludes(record)->excludes(level);
}

}  // namespace App
