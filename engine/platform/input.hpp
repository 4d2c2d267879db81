#pragma once
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/world.hpp"

namespace Engine {

/// Keys the game and the app read.
enum class Key {
  Unknown,
  A,
  D,
  S,
  W,
  Space,
  Return,
  Escape,
  F11,
  LeftAlt,
  RightAlt,
  Up,
  Down,
  Left,
  Right,
  F5,
  Count
};

/// One finger or the mouse: pressed, moved or released. Screen positions are pixels of the
/// drawable area, origin at the bottom left, y up. Fingers move only while down; the mouse
/// (left button) also moves with no button held, which is a hover, not a drag. Every down is
/// followed by exactly one up of the same id (losing focus lifts what is held).
struct PointerEvent {
  enum class Phase { Down, Move, Up } phase = Phase::Down;
  int pointerId = 0;  ///< The mouse is -1; fingers count from 0.
  Vec2 screenPosition{0};
};

/// What the player did since the last frame. The platform (or a test) writes it before a frame;
/// the UI reads the pointer events in FrameBegin; per-frame state clears at the frame's end.
class Input final : public WorldSystem {
 public:
  explicit Input(World&) {}
  int Priority() const override { return -100; }

  void SetKey(Key key, bool down);
  /// Held now.
  bool GetKey(Key key) const { return held_[Index(key)]; }
  /// Went down during this frame.
  bool GetKeyDown(Key key) const { return pressed_[Index(key)]; }

  void PushPointer(PointerEvent event) { pointers_.push_back(event); }
  /// This frame's pointer events, in the order they happened.
  const std::vector<PointerEvent>& PointerEvents() const { return pointers_; }
  /// Drops this frame's pointer events (a replay or the bot owns the finger).
  void ClearPointerEvents() { pointers_.clear(); }

  void RequestQuit() { quit_ = true; }
  bool QuitRequested() const { return quit_; }
  void SetFocused(bool focused) { focused_ = focused; }
  bool Focused() const { return focused_; }

  /// Drawable size in pixels and the display's dots per inch.
  void SetScreen(Vec2 size, float dpi) {
    screenSize_ = size;
    dpi_ = dpi;
  }
  Vec2 ScreenSize() const { return screenSize_; }
  float Dpi() const { return dpi_; }

  void EndOfFrame() override;

 private:
  static size_t Index(Key key) { return static_cast<size_t>(key); }
  bool held_[static_cast<size_t>(Key::Count)]{};
  bool pressed_[static_cast<size_t>(Key::Count)]{};
  std::vector<PointerEvent> pointers_;
  bool quit_ = false;
  bool focused_ = true;
  Vec2 screenSize_{540, 960};
  float dpi_ = 160;
};

}  // namespace Engine
