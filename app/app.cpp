#include "app/app.hpp"

#include <cstdio>

#include "app/demo.hpp"
#include "app/services.hpp"
#include "engine/core/world.hpp"

namespace App {

int Run(const Options& options) {
  if (options.validate) return RunValidate(options);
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
  Engine::World world(options.seed);
  // No sound device: the null backend keeps every sound's state as if it played.
  ConfigureServices(world, options);
  Engine::ContentReport report;
  if (!LoadGameScene(world, options, report)) {
    std::fprintf(stderr, "%s", report.Text().c_str());
    std::fprintf(stderr, "tumblekick: %s has content errors\n", kGameScene);
    return 1;
  }
  int frames = options.frames >= 0 ? options.frames : 600;
  world.Frames(frames);
  std::printf("ran %d frames, %.2f s of game time, %zu objects left\n", frames, world.Time().time(),
              world.ObjectCount());
  std::printf("%s\n", DemoStatus(world).c_str());
  return 0;
}

}  // namespace App
