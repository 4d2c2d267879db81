#include "app/app.hpp"

#include <cstdio>
#include <exception>
#include <string>

#include "app/balance.hpp"
#include "app/play_session.hpp"

namespace App {

namespace {

/// Exit code of a run that an error stopped (content errors give 1).
constexpr int kFailed = 2;

int Failed(const std::string& what, const char* message) {
  std::fflush(stdout);
  std::fprintf(stderr, "tumblekick: %s: %s\n", what.c_str(), message);
  return kFailed;
}

int RunUnguarded(const Options& options) {
  if (options.validate) return RunValidate(options);
  if (options.balanceRuns > 0 || !options.balanceMerge.empty()) return RunBalance(options);
  std::printf("tumblekick %s, seed %llu\n", TK_VERSION,
              static_cast<unsigned long long>(options.seed));
  std::fflush(stdout);
  if (options.headless && !options.screenshot.empty())
    std::fprintf(stderr,
                 "--screenshot needs a window; ignored with --headless (SDL_VIDEODRIVER=offscreen "
                 "draws without a display)\n");
  if (options.headless && options.frameStats)
    std::fprintf(stderr, "--frame-stats times the windowed run; ignored with --headless\n");
  return options.headless ? RunHeadless(options) : RunWindowed(options);
}

}  // namespace

int Guarded(const std::string& what, const std::function<int()>& run) {
  // Whatever escapes is reported and ends the process with an error code: never a
  // terminate, which loses the message and looks like a crash.
  try {
    return run();
  } catch (const std::exception& e) {
    return Failed(what, e.what());
  } catch (...) {
    return Failed(what, "unknown error");
  }
}

int Run(const Options& options) {
  const char* what = options.validate   ? "--validate"
                     : options.headless ? "the headless run"
                                        : "the windowed run";
  return Guarded(what, [&] { return RunUnguarded(options); });
}

int RunHeadless(const Options& options) {
  return RunHeadlessPlay(options);
}

}  // namespace App
