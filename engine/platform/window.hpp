#pragma once
#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/event_pump.hpp"

struct SDL_Window;

namespace Engine {

/// How to open the window.
struct WindowSettings {
  std::string title = "tumblekick";
  int width = 540;  ///< Screen points; the drawable may hold more pixels on high-DPI screens.
  int height = 960;
  bool resizable = true;
  /// The smallest the player may make it, screen points: room for the HUD and a view of the
  /// track in portrait and landscape alike.
  int minWidth = 360;
  int minHeight = 360;
  bool fullscreen = false;  ///< Desktop full screen from the start.
  int msaaSamples = 4;      ///< Tried first, then no multisampling.
  bool vsync = true;        ///< Swap interval 1 (adaptive first) when the driver allows it.
  bool allowGles = true;    ///< False goes straight to desktop core (tests of that path).
};

/// The game's SDL2 window with its OpenGL context. OpenGL ES 3.0 is asked for first (the
/// phones' API), then desktop OpenGL 3.3 core. One window per process; SDL's video subsystem
/// lives as long as it does. `PumpEvents` must be called once per frame on the main thread.
class Window {
 public:
  /// Opens the window and makes its context current. Returns nullptr and sets `error` when
  /// neither context can be made (no display, no GL driver).
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// The context is OpenGL ES (else desktop core).
  bool IsGles() const { return gles_; }
  int GlMajor() const { return glMajor_; }
  int GlMinor() const { return glMinor_; }
  /// Multisample count of the default framebuffer; 0 without MSAA.
  int Samples() const { return samples_; }
  /// The driver accepted a swap interval; it may still not block (virtual displays).
  bool HasVsync() const { return vsync_; }
  /// "OpenGL ES 3.2 Mesa ..." as the driver reports it, for the start-up line.
  const std::string& GlVersion() const { return glVersion_; }

  /// Drawable size in pixels (what GL renders into).
  Vec2 DrawableSize() const;
  /// Window size in screen points.
  Vec2 WindowSize() const;
  /// Dots per inch of the drawable: the display's diagonal dpi where SDL knows it, else 96
  /// times the drawable-to-window ratio.
  float Dpi() const;
  /// Refresh rate of the window's display in Hz; 0 when unknown.
  int RefreshRate() const;

  bool IsFullscreen() const;
  /// Desktop full screen on or off; returns false when the driver refused.
  bool SetFullscreen(bool on);
  bool ToggleFullscreen() { return SetFullscreen(!IsFullscreen()); }
  bool Minimized() const { return pump_.Minimized(); }
  /// The device has a touch screen, or a finger has been seen on it.
  bool HasTouch() const;

  /// Reads every pending SDL event into the world's `Input` (keys, quit, focus, pointers,
  /// screen size and dpi). F11 and Alt+Enter toggle full screen here.
  void PumpEvents(World& world);
  /// Sleeps until an event arrives or `timeoutMs` passes (used while paused).
  void WaitEvent(int timeoutMs);
  /// Shows the frame drawn since the last swap.
  void Swap();
  /// A GL entry point of the current context, or nullptr.
  void* GetProcAddress(const char* name) const;

  /// SDL's video driver ("x11", "wayland", "offscreen", ...).
  static std::string VideoDriver();
  /// A driver that shows nothing on screen (offscreen, dummy).
  static bool IsInvisibleDriver(const std::string& driver) {
    return driver == "offscreen" || driver == "dummy";
  }

  EventPump& Pump() { return pump_; }
  SDL_Window* Native() const { return window_; }

 private:
  Window() = default;
  bool TryContext(const WindowSettings& settings, bool gles, int samples, std::string& error);
  void RefreshMetrics(Input& input);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  int glMajor_ = 0;
  int glMinor_ = 0;
  int samples_ = 0;
  bool vsync_ = false;
  std::string glVersion_;
  EventPump pump_;
};

}  // namespace Engine
