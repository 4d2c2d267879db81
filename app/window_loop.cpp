#include "app/window_loop.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app.hpp"
#include "app/content_reload.hpp"
#include "app/demo.hpp"
#include "app/services.hpp"
#include "app/x11_window_watch.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/platform/atomic_file.hpp"
#include "engine/platform/input.hpp"
#include "engine/render/png_writer.hpp"
#include "engine/ui/ui_system.hpp"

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
  menu_.reset();
  world_.reset();
  // SDL would ask the server to destroy a window that is gone, and the error reaches Xlib's
  // own handler as SDL shuts down, which exits with 1 after a clean end: leave it, held by a
  // static so that the leak checker sees it kept, not lost.
  [[maybe_unused]] static Engine::Window* destroyedFromOutside = nullptr;
  if (X11WindowGone())
    destroyedFromOutside = window_.release();
  else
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
  WatchX11Window(window_->Native());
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
#ifdef __EMSCRIPTEN__
  bool vsync = true;  // the browser calls each turn from requestAnimationFrame
#else
  bool vsync = window_->HasVsync();
#endif
  pacer_.emplace(vsync, window_->RefreshRate(), options_.fps);

  session_ = std::make_unique<PlaySession>(options_);
  if (!session_->Ok()) {
    error = session_->Error();
    return false;
  }
  return MakeWorld(error);
}

bool WindowLoop::MakeWorld(std::string& error) {
  world_ = std::make_unique<Engine::World>(session_->Seed());
  ConfigureServices(*world_, options_);
  world_->Get<Engine::AudioService>().OpenDevice();
  if (!session_->Start(*world_)) {
    error = session_->Error();
    return false;
  }
  menu_ = std::make_unique<PauseMenu>(*world_);
  return true;
}

bool WindowLoop::ReloadContent() {
  if (session_->IsRecording() || session_->IsReplaying()) {
    world_->Log().Warning("F5: no reload while recording or replaying");
    return false;
  }
  Engine::ContentReport report;
  if (!CheckContent(options_, session_->Scene(), report)) {
    std::fprintf(stderr, "F5: %s has content errors; the old content stays:\n%s",
                 session_->Scene().c_str(), report.Text().c_str());
    ShowContentErrors(*world_, report.Text());
    return false;
  }
  // The old world's sound device closes before the new one opens.
  menu_.reset();
  world_.reset();
  session_->Restart();
  std::string error;
  if (!MakeWorld(error)) {
    std::fprintf(stderr, "F5: %s\n", error.c_str());
    done_ = true;
    ok_ = false;
    return true;
  }
  std::printf("F5: reloaded %s\n", session_->Scene().c_str());
  std::fflush(stdout);
  return true;
}

void WindowLoop::PrintStartLine() {
  // After the first frame: the renderer makes its multisampled buffers when it first draws.
  Engine::Vec2 drawable = window_->DrawableSize();
  int msaa = renderer_.MsaaSamples();
  std::string aa = msaa > 1 ? std::to_string(msaa) + "× MSAA" : "no MSAA";
  std::printf("window %gx%g pixels, %s (%s), %s, %s\n", drawable.x, drawable.y,
              window_->IsGles() ? "OpenGL ES" : "OpenGL core", window_->GlVersion().c_str(),
              aa.c_str(), window_->HasVsync() ? "vsync" : "frame cap");
  std::fflush(stdout);
}

bool WindowLoop::PhoneShaped() const {
  Engine::Vec2 size = window_->DrawableSize();
  return size.y > size.x * 1.2f && window_->HasTouch();
}

void WindowLoop::OpenMenu() {
  Engine::Input& input = world_->Get<Engine::Input>();
  // Held fingers and buttons lift now, and the UI hears it, so the joystick lets go and
  // the player does not run on after Resume.
  window_->Pump().ReleaseAll(input);
  world_->Get<Engine::UiSystem>().FrameBegin();
  input.EndOfFrame();
  menu_->Open();
  SetPaused(true);
}

void WindowLoop::Pause() {
  if (!done_ && !menu_->IsOpen()) OpenMenu();
}

void WindowLoop::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  world_->Get<Engine::AudioService>().SetPaused(paused);
  world_->Log().Debug(paused ? "paused" : "resumed");
}

bool WindowLoop::Step() {
  if (done_) return false;
  if (targetFrames_ >= 0 && framesRun_ >= targetFrames_) {
    done_ = true;
    return false;
  }
  window_->PumpEvents(*world_);
  Engine::Input& input = world_->Get<Engine::Input>();
  // A window destroyed from outside ends the run as Quit does.
  if (input.QuitRequested() || X11WindowGone()) {
    done_ = true;
    return false;
  }
  // A new world brings its own input; the old one is gone with this turn's events.
  if (input.GetKeyDown(Engine::Key::F5) && ReloadContent()) return !done_;
  bool away = window_->Minimized() || !input.Focused();
  menu_->SetPauseButtonVisible(PhoneShaped());
  if (away && targetFrames_ >= 0 && !menu_->IsOpen()) {
    // A run of a set length (a script, a screenshot) has nobody to press Resume: it only
    // holds while the window is away.
    SetPaused(true);
    pacer_->Pause();
    window_->WaitEvent(pausedWaitMs_);
    return true;
  }
  if (!menu_->IsOpen() && (away || input.GetKeyDown(Engine::Key::Escape))) OpenMenu();
  if (!menu_->IsOpen()) SetPaused(false);
  if (menu_->IsOpen()) {
    PausedTurn(away);
    return !done_;
  }
  RunFrame();
  if (menu_->TakePauseTap()) OpenMenu();
  if (targetFrames_ >= 0 && framesRun_ >= targetFrames_) done_ = true;
  return !done_;
}

void WindowLoop::PausedTurn(bool away) {
  pacer_->Pause();
  PauseMenu::Request request = menu_->HandlePausedInput();
  if (request == PauseMenu::Request::Quit) {
    done_ = true;
    return;
  }
  // Away, Resume waits: the player may not even see the window.
  if (request == PauseMenu::Request::Resume && !away) {
    menu_->Close();
    SetPaused(false);
    return;
  }
  if (!window_->Minimized()) {
    Engine::Vec2 size = window_->DrawableSize();
    renderer_.Draw(*world_, static_cast<int>(size.x), static_cast<int>(size.y));
    window_->Swap();
  }
  window_->WaitEvent(pausedWaitMs_);
}

void WindowLoop::RunFrame() {
  double start = Engine::FramePacer::SteadySeconds();
  if (!session_->PlayFrame(*world_, pacer_->BeginFrame())) done_ = true;
  Engine::Vec2 size = window_->DrawableSize();
  int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
  renderer_.Draw(*world_, width, height);
  ++framesRun_;
  if (framesRun_ == 1) PrintStartLine();
  // Read before the swap: the back buffer is undefined after it. The read-back is not the
  // frame's own cost.
  double aside = 0;
  if (!options_.screenshot.empty() && framesRun_ == targetFrames_) {
    double before = Engine::FramePacer::SteadySeconds();
    WriteScreenshot(width, height);
    aside = Engine::FramePacer::SteadySeconds() - before;
  }
  window_->Swap();
  frameStats_.Add((Engine::FramePacer::SteadySeconds() - start - aside) * 1000.0);
  pacer_->EndFrame();
}

namespace {

/// All or nothing and never through a link, as every output file.
bool WritePngFile(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                  std::string& error) {
  std::vector<uint8_t> png = Engine::EncodePng(width, height, rgba);
  if (png.empty()) return error = "cannot write " + path + ": no picture of the window", false;
  return Engine::WriteFileAtomically(
      path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), error);
}

}  // namespace

void WindowLoop::WriteScreenshot(int width, int height) {
  std::string error;
  if (WritePngFile(options_.screenshot, width, height, renderer_.ReadPixels(width, height),
                   error)) {
    std::printf("wrote %s (%dx%d)\n", options_.screenshot.c_str(), width, height);
  } else {
    std::fprintf(stderr, "screenshot: %s\n", error.c_str());
    ok_ = false;
  }
}

bool WindowLoop::SaveScreenshot(const std::string& path) {
  Engine::Vec2 size = window_->DrawableSize();
  int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
  renderer_.Draw(*world_, width, height);
  std::string error;
  return WritePngFile(path, width, height, renderer_.ReadPixels(width, height), error);
}

int WindowLoop::Run() {
  int failed = 0;
  while (!failed) {
    bool more = true;
    failed = Guarded("frame " + std::to_string(framesRun_ + 1) + " of the windowed run", [&] {
      more = Step();
      return 0;
    });
    if (!more) break;
  }
  return Finish(failed);
}

int WindowLoop::Finish(int failed) {
  std::printf("ran %d frames, %.2f s of game time\n", framesRun_, world_->Time().time());
  std::printf("%s\n", DemoStatus(*world_).c_str());
  if (options_.frameStats) std::printf("%s\n", frameStats_.Summary().c_str());
  int code = session_->Finish(*world_);
  return failed ? failed : ok_ && code == 0 ? 0 : 1;
}

int RunWindowed(const Options& options) {
#ifdef __EMSCRIPTEN__
  return RunInBrowser(options);
#else
  WindowLoop loop(options);
  std::string error;
  if (!loop.Open(error)) {
    std::fprintf(stderr, "tumblekick: cannot open the window: %s\n(try --headless)\n",
                 error.c_str());
    return 1;
  }
  return loop.Run();
#endif
}

}  // namespace App
