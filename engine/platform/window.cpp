#include "engine/platform/window.hpp"

#include <SDL.h>

#include "engine/platform/quiet_libraries.hpp"

namespace Engine {

namespace {

constexpr unsigned kGlVersion = 0x1F02;  // GL_VERSION, without pulling in GL headers here

void SetContextAttributes(bool gles, int samples) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string* error) {
  // Touches and clicks each come once, as themselves: no mouse made from a finger, no finger
  // made from the mouse. The pump still drops mirrored events where a platform ignores this.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The click that focuses the window is a real click for a game.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  int init = 0;
  {
    QuietLibraries quiet;  // no display: Wayland and X11 say so themselves; we say it once
    init = SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  if (init != 0) {
    if (error) *error = std::string("SDL video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<Window> window(new Window());
  std::string reasons;
  // Phones speak GLES, so it goes first; desktop core is the fallback. MSAA before none.
  for (bool gles : {true, false}) {
    if (gles && !settings.allowGles) continue;
    if (settings.msaaSamples > 0 &&
        window->TryContext(settings, gles, settings.msaaSamples, reasons))
      return window;
    if (window->TryContext(settings, gles, 0, reasons)) return window;
  }
  if (error) *error = "no OpenGL ES 3.0 or OpenGL 3.3 context:" + reasons;
  return nullptr;  // the destructor quits the video subsystem
}

bool Window::TryContext(const WindowSettings& settings, bool gles, int samples,
                        std::string& error) {
  SetContextAttributes(gles, samples);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* w = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
  const char* api = gles ? "GLES 3.0" : "GL 3.3 core";
  if (!w) {
    error += std::string(" [") + api + ", " + std::to_string(samples) +
             "x: window: " + SDL_GetError() + "]";
    return false;
  }
  SDL_GLContext ctx = SDL_GL_CreateContext(w);
  if (!ctx) {
    error +=
        std::string(" [") + api + ", " + std::to_string(samples) + "x: " + SDL_GetError() + "]";
    SDL_DestroyWindow(w);
    return false;
  }
  if (settings.minWidth > 0 && settings.minHeight > 0)
    SDL_SetWindowMinimumSize(w, settings.minWidth, settings.minHeight);
  window_ = w;
  context_ = ctx;
  gles_ = gles;
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &glMajor_);
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &glMinor_);
  int buffers = 0;
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples_);
  if (buffers == 0) samples_ = 0;
  if (settings.vsync)
    vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  else
    SDL_GL_SetSwapInterval(0);
  using GetString = const unsigned char* (*)(unsigned);
  if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
    if (const unsigned char* v = getString(kGlVersion))
      glVersion_ = reinterpret_cast<const char*>(v);
  }
  pump_.SetWindowId(SDL_GetWindowID(w));
  // One more reference on the GL driver, never dropped: SDL would dlclose Mesa with the last
  // window, which frees nothing (Mesa keeps its allocations) and leaves the leak checker
  // unable to name the library those allocations came from.
  SDL_GL_LoadLibrary(nullptr);
  return true;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Window::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::WindowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

float Window::Dpi() const {
  float diagonal = 0;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) == 0 &&
      diagonal > 1) {
    return diagonal;
  }
  Vec2 drawable = DrawableSize();
  Vec2 points = WindowSize();
  float ratio = points.x > 0 ? drawable.x / points.x : 1.0f;
  return 96.0f * ratio;
}

int Window::RefreshRate() const {
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
  return mode.refresh_rate;
}

bool Window::IsFullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
         SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool Window::SetFullscreen(bool on) {
  return SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

void Window::RefreshMetrics(Input& input) {
  ScreenMetrics m;
  m.windowSize = WindowSize();
  m.drawableSize = DrawableSize();
  m.dpi = Dpi();
  pump_.SetMetrics(m, input);
}

void Window::PumpEvents(World& world) {
  Input& input = world.Get<Input>();
  // Sizes first, so pointer positions of this batch use the current drawable.
  RefreshMetrics(input);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    pump_.Handle(event, input);
    if (pump_.TakeResized()) RefreshMetrics(input);
  }
  if (pump_.TakeFullscreenToggle()) {
    if (!ToggleFullscreen()) world.Log().Warning(std::string("full screen: ") + SDL_GetError());
    RefreshMetrics(input);
  }
}

bool Window::HasTouch() const {
  return SDL_GetNumTouchDevices() > 0 || pump_.TouchSeen();
}

std::string Window::VideoDriver() {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}

void Window::WaitEvent(int timeoutMs) {
#ifdef __EMSCRIPTEN__
  (void)timeoutMs;  // waiting would stop the page; the next animation frame is the wait
#else
  SDL_WaitEventTimeout(nullptr, timeoutMs);
#endif
}

void Window::Swap() {
  SDL_GL_SwapWindow(window_);
}

void* Window::GetProcAddress(const char* name) const {
  return SDL_GL_GetProcAddress(name);
}

}  // namespace Engine
