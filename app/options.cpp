#include "app/options.hpp"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdlib>
#include <sstream>

#include "app/play_options.hpp"

namespace App {

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  CLI::App cli{"tumblekick: a 3D arcade kick-runner", "tumblekick"};
  cli.set_version_flag("--version", std::string("tumblekick ") + TK_VERSION + "\n");
  cli.add_flag("--headless", o.headless, "Run without a window or audio device");
  cli.add_option("--frames", o.frames, "Run this many frames, then exit")
      ->check(CLI::NonNegativeNumber);
  auto* seed = cli.add_option("--seed", o.seed, "Seed of the random generator (printed at start)");
  cli.add_option("--data-dir", o.dataDir,
                 "Folder for saves and logs (default: the user's data folder)");
  cli.add_option("--content", o.contentDir,
                 "Content folder (default: the one next to the sources)");
  cli.add_option("--analytics-log", o.analyticsLog,
                 "Append each progression event to FILE as a JSON line");
  auto* validate =
      cli.add_option(
             "--validate", o.validateDir,
             "Load all content in DIR (default: --content), print every problem; exit 1 if any")
          ->expected(0, 1);
  cli.add_option("--fps", o.fps, "Frame cap when vsync is unavailable")->check(CLI::Range(1, 1000));
  cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame (with --frames N)");
  AddPlayFlags(cli, o);
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  if (!reversed.empty()) reversed.pop_back();  // program name
  try {
    cli.parse(reversed);
  } catch (const CLI::ParseError& e) {
    std::ostringstream out, err;
    int code = cli.exit(e, out, err);
    result.output = out.str() + err.str();
    if (code != 0 && e.get_name() != "CallForHelp" && e.get_name() != "CallForVersion")
      result.output += "\n" + cli.help();
    result.exitCode = code;
    return result;
  }
  o.seedGiven = seed->count() > 0;
  o.validate = validate->count() > 0;
  if (!o.seedGiven)
    o.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) %
             1000000;
  return result;
}

std::string ResolveContentDir(const Options& options) {
  if (!options.contentDir.empty()) return options.contentDir;
  if (const char* env = std::getenv("TK_CONTENT_DIR"); env && *env) return env;
  return std::string(TK_SOURCE_DIR) + "/content";
}

}  // namespace App
