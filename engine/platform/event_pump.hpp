#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/platform/input.hpp"

union SDL_Event;

namespace Engine {

/// Sizes the pump needs to turn SDL's coordinates into drawable pixels.
struct ScreenMetrics {
  Vec2 windowSize{540, 960};    ///< Window size in screen points (mouse coordinates).
  Vec2 drawableSize{540, 960};  ///< GL drawable size in pixels (high-DPI aware).
  float dpi = 96;               ///< Dots per inch of the drawable.
};

/// Turns SDL events into `Engine::Input`: keys, quit, focus and pointer events. Only the
/// window system asks to quit (its close button, the session ending); no key does, so a
/// stray key press never ends a game (Esc is the app's to give a meaning).
///
/// Pointer events are in drawable pixels with the origin at the bottom left and y up. The left
/// mouse button is pointer -1; fingers get the smallest free index from 0 on at their down and
/// keep it until their up. Mouse moves come with or without a held button (hover); a mouse
/// event that SDL synthesised from a touch is dropped, so a touch is never handled twice.
/// Losing focus lifts every held finger, mouse button and key, so nothing stays pressed.
class EventPump {
 public:
  EventPump() = default;

  /// Sets the sizes used by later events and writes the screen size and dpi into `input`.
  void SetMetrics(const ScreenMetrics& metrics, Input& input);
  const ScreenMetrics& Metrics() const { return metrics_; }

  /// Translates one event. Window events of other windows are ignored when `windowId` is set.
  void Handle(const SDL_Event& event, Input& input);
  /// Polls SDL's queue until it is empty, handing each event to `Handle`. Needs SDL's events
  /// subsystem (a window or `SDL_Init(SDL_INIT_EVENTS)`).
  void PollAll(Input& input);

  /// Only window events of this SDL window id are handled; 0 takes all.
  void SetWindowId(uint32_t id) { windowId_ = id; }
  /// True from a minimise until the window is restored or shown again.
  bool Minimized() const { return minimized_; }
  /// F11 or Alt+Enter went down since the last call; reading clears it.
  bool TakeFullscreenToggle();
  /// The window changed size since the last call; reading clears it.
  bool TakeResized();
  /// A finger has touched the screen since the pump was made.
  bool TouchSeen() const { return touchSeen_; }

  /// Ends every held pointer with an up event and releases every held key.
  void ReleaseAll(Input& input);
  /// Pointers currently down: -1 for the mouse, finger indexes otherwise.
  std::vector<int> HeldPointers() const;

 private:
  struct Finger {
    int64_t sdlId = 0;
    bool down = false;
  };
  void HandleWindow(const SDL_Event& event, Input& input);
  void HandleKey(const SDL_Event& event, Input& input);
  void HandleMouse(const SDL_Event& event, Input& input);
  void HandleFinger(const SDL_Event& event, Input& input);
  Vec2 FromMouse(int x, int y) const;
  Vec2 FromFinger(float x, float y) const;
  int FingerIndex(int64_t sdlId) const;
  int AcquireFinger(int64_t sdlId);

  ScreenMetrics metrics_;
  uint32_t windowId_ = 0;
  bool minimized_ = false;
  bool focused_ = true;
  bool fullscreenToggle_ = false;
  bool resized_ = false;
  bool touchSeen_ = false;
  bool mouseDown_ = false;
  Vec2 mousePosition_{0};
  std::vector<Finger> fingers_;
  std::vector<Vec2> fingerPositions_;
};

/// The engine key for an SDL scancode, or `Key::Unknown`.
Key KeyFromScancode(int scancode);

}  // namespace Engine
