#include "app/app.hpp"

#include <cstdio>
#include <exception>
#include <string>

#include "app/demo.hpp"
#include "app/services.hpp"
#include "engine/core/world.hpp"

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
  std::printf("tumblekick %s, seed %llu\n", TK_VERSION,
              static_cast<unsigned long long>(options.seed));
  std::fflush(stdout);
  if (options.headless && !options.screenshot.empty())
    std::fprintf(stderr,
                 "--screenshot needs a window; ignored with --headless (SDL_VIDEODRIVER=offscreen "
                 "draws without a display)\n");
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
  Engine::World world(options.seed);
  // No sound device: the null backend keeps every sound's state as if it played.
  ConfigureServices(world, options);
  Engine::ContentReport report;
  if (!LoadDemoScene(world, options, report)) {
    std::fprintf(stderr, "%s", report.Text().c_str());
    std::fprintf(stderr, "tumblekick: %s has content errors\n", kDemoScene);
    return 1;
  }
  int frames = options.frames >= 0 ? options.frames : 600;
  for (int frame = 1; frame <= frames; ++frame) {
    int code = Guarded("frame " + std::to_string(frame) + " of the headless run", [&] {
      world.Frame();
      return 0;
    });
    if (code != 0) return code;
  }
  std::printf("ran %d frames, %.2f s of game time, %zu objects left\n", frames, world.Time().time(),
              world.ObjectCount());
  std::printf("%s\n", DemoStatus(world).c_str());
  return 0;
}

}  // namespace App
