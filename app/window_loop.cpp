#include "app/window_loop.hpp"

#include <cstdio>
#include <cstdlib>

#include "app/app.hpp"
#include "app/demo.hpp"
#include "app/services.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/platform/input.hpp"

namespace App {

std::optional<int> WindowedFrameTarget(const Options& options) {
  if (options.screenshot.empty()) return options.frames;
  if (options.frames == 0) return std::nullopt;
  return options.frames < 0 ? 1 : options.frames;
}

WindowLoop::WindowLoop(const Options& options) : options_(options) {}

WindowLoop::~WindowLoop() {
  // The world's sound and GL resources go before the context and the window.
  if (window_) renderer_.Shutdown();
  world_.reset();
  window_.reset();
}

bool WindowLoop::Open(std::string& error) {
  std::optional<int> target = WindowedFrameTarget(options_);
  if (!target) {
    error = "--screenshot needs at least one frame (--frames N, N >= 1)";
    return false;
  }
  targetFrames_ = *target;
  Engine::WindowSettings settings;
  settings.msaaSamples = 0;  // the renderer multisamples its own buffers
  window_ = Engine::Window::Open(settings, &error);
  if (!window_) return false;
  // SDL falls back to its offscreen driver when there is no display: a window nobody sees,
  // running until killed. Only take it when asked for (tests, screenshots on servers).
  std::string driver = Engine::Window::VideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (Engine::Window::IsInvisibleDriver(driver) && !(asked && *asked)) {
    window_.reset();
    error = "no display found (set SDL_VIDEODRIVER=offscreen to draw without one)";
    return false;
  }
  if (!renderer_.Init(window_->IsGles())) {
    error = "cannot draw: " + renderer_.LastError();
    return false;
  }
  pacer_.emplace(window_->HasVsync(), window_->RefreshRate(), options_.fps);

  world_ = std::make_unique<Engine::World>(options_.seed);
  ConfigureServices(*world_, options_);
  world_->Get<Engine::AudioService>().OpenDevice();
  Engine::Vec2 drawable = window_->DrawableSize();
  std::printf("window %gx%g pixels, %s (%s), %d× MSAA, %s\n", drawable.x, drawable.y,
              window_->IsGles() ? "OpenGL ES" : "OpenGL core", window_->GlVersion().c_str(),
              renderer_.MsaaSamples(), window_->HasVsync() ? "vsync" : "frame cap");
  std::fflush(stdout);
  Engine::ContentReport report;
  if (!LoadGameScene(*world_, options_, report)) {
    error = std::string(kGameScene) + " has content errors:\n" + report.Text();
    return false;
  }
  return true;
}

void WindowLoop::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  world_->Get<Engine::AudioService>().SetPaused(paused);
  world_->Log().Info(paused ? "paused: the window is minimised or lost focus" : "resumed");
}

bool WindowLoop::Step() {
  if (done_) return false;
  if (targetFrames_ >= 0 && framesRun_ >= targetFrames_) {
    done_ = true;
    return false;
  }
  window_->PumpEvents(*world_);
  Engine::Input& input = world_->Get<Engine::Input>();
  if (input.QuitRequested()) {
    done_ = true;
    return false;
  }
  SetPaused(window_->Minimized() || !input.Focused());
  if (paused_) {
    // Input of the pause (the lifts of held fingers) waits for the first frame after it.
    pacer_->Pause();
    window_->WaitEvent(pausedWaitMs_);
    return true;
  }
  RunFrame();
  if (targetFrames_ >= 0 && framesRun_ >= targetFrames_) done_ = true;
  return !done_;
}

void WindowLoop::RunFrame() {
  world_->Frame(pacer_->BeginFrame());
  Engine::Vec2 size = window_->DrawableSize();
  int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
  renderer_.Draw(*world_, width, height);
  ++framesRun_;
  // Read before the swap: the back buffer is undefined after it.
  if (!options_.screenshot.empty() && framesRun_ == targetFrames_) WriteScreenshot(width, height);
  window_->Swap();
  pacer_->EndFrame();
}

void WindowLoop::WriteScreenshot(int width, int height) {
  if (Engine::RenderSystem::WritePng(options_.screenshot, width, height,
                                     renderer_.ReadPixels(width, height))) {
    std::printf("wrote %s (%dx%d)\n", options_.screenshot.c_str(), width, height);
  } else {
    std::fprintf(stderr, "screenshot: cannot write %s\n", options_.screenshot.c_str());
    ok_ = false;
  }
}

bool WindowLoop::SaveScreenshot(const std::string& path) {
  Engine::Vec2 size = window_->DrawableSize();
  int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
  renderer_.Draw(*world_, width, height);
  return Engine::RenderSystem::WritePng(path, width, height, renderer_.ReadPixels(width, height));
}

int WindowLoop::Run() {
  while (Step()) {
  }
  std::printf("ran %d frames, %.2f s of game time\n", framesRun_, world_->Time().time());
  std::printf("%s\n", DemoStatus(*world_).c_str());
  return ok_ ? 0 : 1;
}

int RunWindowed(const Options& options) {
  WindowLoop loop(options);
  std::string error;
  if (!loop.Open(error)) {
    std::fprintf(stderr, "tumblekick: cannot open the window: %s\n(try --headless)\n",
                 error.c_str());
    return 1;
  }
  return loop.Run();
}

}  // namespace App
