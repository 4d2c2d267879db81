#include "app/app.hpp"

#include <cstdio>

#include "app/balance.hpp"
#include "app/play_session.hpp"

namespace App {

int Run(const Options& options) {
  if (options.validate) return RunValidate(options);
  if (options.balanceRuns > 0) return RunBalance(options);
  std::printf("tumblekick %s, seed %llu\n", TK_VERSION,
              static_cast<unsigned long long>(options.seed));
  std::fflush(stdout);
  if (options.headless && !options.screenshot.empty())
    std::fprintf(stderr,
                 "--screenshot needs a window; ignored with --headless (SDL_VIDEODRIVER=offscreen "
                 "draws without a display)\n");
  return options.headless ? RunHeadless(options) : RunWindowed(options);
}

int RunHeadless(const Options& options) {
  return RunHeadlessPlay(options);
}

}  // namespace App
