/*
 * Registers the flags for bot play, recording, replay, reports and balance runs on a CLI11 parser.
 * The rules between flags are registered with them, so a bad combination already fails in the
 * parse. AddPlayFlags is the entry point; it creates the options the balance flags depend on and
 * passes them to AddBalanceFlags. CLI11 writes to the Options fields and runs the callbacks during
 * the parse, so that object must stay alive until then.
 */
#include "app/play_options.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <limits>

#include "app/flag_checks.hpp"
#include "game/flow/game_manager.hpp"

namespace App {

namespace {

// get_option throws for an unknown name; null lets the callers leave out a rule whose flag is not
// registered.
CLI::Option* Existing(CLI::App& cli, const std::string& name) {
  try {
    return cli.get_option(name);
  } catch (const CLI::OptionNotFound&) {
    return nullptr;
  }
}

// The fields behind these flags are int, so the limit is the largest int although the constant is
// wider.
constexpr int64_t kNoLimit = std::numeric_limits<int>::max();

/// Workers, shards and their merge.
void AddBalanceFlags(CLI::App& cli, Options& o, CLI::Option* balance, CLI::Option* balanceOut) {
  cli.add_option("--jobs", o.jobs, "Balance games in N worker processes (default: one per core)")
      ->check(WholeNumber(1, kNoLimit))
      ->type_name("N")
      ->needs(balance);
  cli.add_option_function<std::string>(
         "--balance-shard",
         [&o](const std::string& text) {
           int index = 0, count = 0;
           char tail = 0;
           // Exactly two conversions must succeed: "2/8" gives 2, a bare "2" gives 1, and "2/8x"
           // gives 3 because the extra character lands in `tail`. "0/8" and "9/8" read well but
           // fail the range test.
           if (std::sscanf(text.c_str(), "%d/%d%c", &index, &count, &tail) != 2 || count < 1 ||
               index < 1 || index > count)
             throw CLI::ValidationError("--balance-shard",
                                        "'" + text + "' is not I/N with 1 <= I <= N");
           // Stored only after the check, so the two fields are either both set or both still 0,
           // which means the whole balance.
           o.balanceShard = index;
           o.balanceShards = count;
         },
         "Play only the I-th of N slices of the balance and write its partial JSON into "
         "--balance-out; combine the slices with --balance-merge")
      ->type_name("I/N")
      ->needs(balance);
  auto* merge = cli.add_option("--balance-merge", o.balanceMerge,
                               "Combine balance shards (files, or folders of them) into one "
                               "report in --balance-out")
                    ->type_name("DIR")
                    ->excludes(balance)
                    ->needs(balanceOut);
  // needs() with both options would demand both of them, while --balance-out is satisfied by
  // either one. This check therefore runs after the parse, when the counts are known.
  cli.final_callback([balance, balanceOut, merge] {
    if (balanceOut->count() && !balance->count() && !merge->count())
      throw CLI::RequiresError("--balance-out", "--balance or --balance-merge");
  });
  // Giving "expert" leaves the same value as the default, so o.botSkill cannot show whether the
  // flag was used; this callback records it.
  if (CLI::Option* skill = Existing(cli, "--bot-skill"))
    skill->each([&o](const std::string&) { o.botSkillGiven = true; });
}

}  // namespace

void AddPlayFlags(CLI::App& cli, Options& o) {
  auto* level = cli.add_option("--level", o.startLevel,
                               "Start at level number N (0-based, as stored: the bar shows N+1); "
                               "written to the settings store before the game starts")
                    ->check(WholeNumber(0, GameManager::kMaxLevel))
                    ->type_name("N");
  auto* bot = cli.add_flag("--bot", o.bot,
                           "Let the autopilot play through the on-screen joystick (windowed too)");
  // The result of ParseBotSkill is dereferenced without a test because the IsMember check below
  // runs first and lets only the three listed names through.
  cli.add_option_function<std::string>(
         "--bot-skill", [&o](const std::string& name) { o.botSkill = *ParseBotSkill(name); },
         "How well the autopilot plays (with --bot or --balance): novice reacts late, steers "
         "loosely and looks a short way ahead; casual in between; expert (the default) plays "
         "its best")
      ->check(CLI::IsMember({BotSkillName(BotSkill::Novice), BotSkillName(BotSkill::Casual),
                             BotSkillName(BotSkill::Expert)}))
      ->type_name("novice|casual|expert");
  // Starts at 1, since 0 in the field means that no limit was given.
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
                     "N tries (seeds 1..N) of every level number from 0 to 20 for each bot "
                     "skill (or the one --bot-skill names), each from an empty store; print "
                     "win rates, stars, durations and causes of loss per level")
          ->check(WholeNumber(1, kNoLimit))
          ->type_name("N");
  auto* balanceOut = cli.add_option("--balance-out", o.balanceOut,
                                    "Folder DIR for the balance report (balance.json, "
                                    "balance.png, balance.html) or a shard")
                         ->type_name("DIR");
  // Has to come after --balance, --balance-out and --bot-skill: it takes the first two as pointers
  // and finds the third by name.
  AddBalanceFlags(cli, o, balance, balanceOut);
  cli.add_option("--scene", o.scene,
                 "Scene to play, relative to the content folder (default: scenes/game.json, "
                 "else scenes/demo.json)")
      ->type_name("FILE");
  cli.add_option("--level-time-limit", o.levelTimeLimit,
                 "Game seconds after which a headless level is given up as a timeout")
      ->check(PositiveSeconds())
      ->type_name("SECONDS");
  // A recording holds its own seed and input, so flags that would choose the start or the player
  // are refused beside it. CLI11 applies an exclusion in both directions, so naming it on one side
  // is enough.
  replay->excludes(record)->excludes(bot)->excludes(level);
  if (CLI::Option* seed = Existing(cli, "--seed")) replay->excludes(seed);
  // A balance run writes its own report, into --balance-out.
  balance->excludes(replay)->excludes(record)->excludes(level)->excludes(report);
}

}  // namespace App
