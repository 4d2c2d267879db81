/*
 * Feeds SDL events into Input and remembers which pointers are down and where they last were, so
 * that downs and ups stay paired. PollAll drains the queue through Handle, which passes window,
 * key, mouse and finger events to their own handlers. Positions are converted with the sizes last
 * given to SetMetrics, so these need to be current before events are handled. Resizes and
 * fullscreen key presses are left as flags for the caller to take.
 */
#include "engine/platform/event_pump.hpp"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace Engine {

// Scancodes name physical key positions, so W, A, S and D stay in the same place on any keyboard
// layout. Both Enter keys give Key::Return, so Alt with either one toggles fullscreen.
Key KeyFromScancode(int scancode) {
  switch (scancode) {
    case SDL_SCANCODE_A:
      return Key::A;
    case SDL_SCANCODE_D:
      return Key::D;
    case SDL_SCANCODE_S:
      return Key::S;
    case SDL_SCANCODE_W:
      return Key::W;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
      return Key::Return;
    case SDL_SCANCODE_KP_ENTER:
      return Key::Return;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_F11:
      return Key::F11;
    case SDL_SCANCODE_F5:
      return Key::F5;
    case SDL_SCANCODE_LALT:
      return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
      return Key::RightAlt;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    default:
      return Key::Unknown;
  }
}

// A resize event sets a flag and leaves the metrics alone; until this is called with the new
// sizes, positions are still converted with the old ones.
void EventPump::SetMetrics(const ScreenMetrics& metrics, Input& input) {
  metrics_ = metrics;
  input.SetScreen(metrics.drawableSize, metrics.dpi);
}

bool EventPump::TakeFullscreenToggle() {
  // Reads and clears in one step, so two presses between two calls count as one toggle.
  return std::exchange(fullscreenToggle_, false);
}
bool EventPump::TakeResized() {
  return std::exchange(resized_, false);
}

void EventPump::PollAll(Input& input) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event, input);
}

void EventPump::Handle(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_QUIT:
      input.RequestQuit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      minimized_ = true;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      minimized_ = false;
      break;
    case SDL_WINDOWEVENT:
      HandleWindow(event, input);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(event, input);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      HandleMouse(event, input);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      HandleFinger(event, input);
      break;
    default:
      break;
  }
}

void EventPump::HandleWindow(const SDL_Event& event, Input& input) {
  if (windowId_ != 0 && event.window.windowID != windowId_) return;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      input.SetFocused(false);
      // A key or button let go while another window has the focus may not be reported here, so
      // everything is lifted now.
      ReleaseAll(input);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      input.SetFocused(true);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimized_ = true;
      ReleaseAll(input);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimized_ = false;
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      minimized_ = true;
      break;
    // SDL can send both events for one resize; they set the same flag, so the caller still sees
    // one change.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      resized_ = true;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      input.RequestQuit();
      break;
    default:
      break;
  }
}

void EventPump::HandleKey(const SDL_Event& event, Input& input) {
  bool down = event.type == SDL_KEYDOWN;
  Key key = KeyFromScancode(event.key.keysym.scancode);
  if (key != Key::Unknown) input.SetKey(key, down);
  // Holding a key sends repeated downs, and without this check a held F11 would ask for the toggle
  // again and again.
  if (!down || event.key.repeat) return;
  bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
  if (key == Key::F11 || (key == Key::Return && alt)) fullscreenToggle_ = true;
}

// Scales window points to drawable pixels and flips y. With a 540x960 window and a 1080x1920
// drawable the scale is 2, so mouse (100, 200) becomes (200, 1520). Raising the window size to at
// least 1 avoids dividing by zero.
Vec2 EventPump::FromMouse(int x, int y) const {
  Vec2 scale = metrics_.drawableSize / glm::max(metrics_.windowSize, Vec2(1));
  return {static_cast<float>(x) * scale.x,
          metrics_.drawableSize.y - static_cast<float>(y) * scale.y};
}

// SDL gives finger positions as fractions of the window from the top left. On a 1080x1920 drawable
// (0.25, 0.1) becomes (270, 1728); clamping keeps a touch reported past the edge on the screen.
Vec2 EventPump::FromFinger(float x, float y) const {
  Vec2 size = metrics_.drawableSize;
  return {std::clamp(x, 0.0f, 1.0f) * size.x, (1.0f - std::clamp(y, 0.0f, 1.0f)) * size.y};
}

void EventPump::HandleMouse(const SDL_Event& event, Input& input) {
  // SDL may mirror touches as mouse events (hint or not, some platforms do): the finger
  // events already carry them.
  if (event.type == SDL_MOUSEMOTION) {
    if (event.motion.which == SDL_TOUCH_MOUSEID) return;
    mousePosition_ = FromMouse(event.motion.x, event.motion.y);
    // An unfocused window still sees the mouse pass over it; those hovers mean nothing.
    if (!focused_ && !mouseDown_) return;
    input.PushPointer({PointerEvent::Phase::Move, -1, mousePosition_});
    return;
  }
  if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
  mousePosition_ = FromMouse(event.button.x, event.button.y);
  bool down = event.type == SDL_MOUSEBUTTONDOWN;
  // A second down while the button is held is dropped here as well, so downs and ups strictly
  // alternate.
  if (down == mouseDown_) return;  // an up without its down (focus came back mid-press)
  mouseDown_ = down;
  input.PushPointer(
      {down ? PointerEvent::Phase::Down : PointerEvent::Phase::Up, -1, mousePosition_});
}

// A freed slot keeps its old SDL id, so the down test is needed to stop a lifted finger from
// matching.
int EventPump::FingerIndex(int64_t sdlId) const {
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i].down && fingers_[i].sdlId == sdlId) return static_cast<int>(i);
  return -1;
}

// With fingers 0, 1 and 2 held, lifting 1 frees that slot and the next finger down becomes 1. A
// new slot is added when none is free, and both vectors grow together so that one index fits both.
int EventPump::AcquireFinger(int64_t sdlId) {
  for (size_t i = 0; i < fingers_.size(); ++i) {
    if (!fingers_[i].down) {
      fingers_[i] = {sdlId, true};
      return static_cast<int>(i);
    }
  }
  fingers_.push_back({sdlId, true});
  fingerPositions_.resize(fingers_.size());
  return static_cast<int>(fingers_.size() - 1);
}

void EventPump::HandleFinger(const SDL_Event& event, Input& input) {
  // A mouse mirrored as a touch (the reverse hint) is already a mouse pointer.
  if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
  touchSeen_ = true;
  int64_t id = event.tfinger.fingerId;
  Vec2 position = FromFinger(event.tfinger.x, event.tfinger.y);
  int index = FingerIndex(id);
  if (event.type == SDL_FINGERDOWN) {
    if (index >= 0) return;  // a repeated down of a held finger
    index = AcquireFinger(id);
    fingerPositions_[static_cast<size_t>(index)] = position;
    input.PushPointer({PointerEvent::Phase::Down, index, position});
    return;
  }
  if (index < 0) return;  // released already (focus lost) or never seen going down
  fingerPositions_[static_cast<size_t>(index)] = position;
  if (event.type == SDL_FINGERMOTION) {
    input.PushPointer({PointerEvent::Phase::Move, index, position});
  } else {
    // The slot is marked free but not erased, since erasing it would shift the indexes of fingers
    // still held.
    fingers_[static_cast<size_t>(index)].down = false;
    input.PushPointer({PointerEvent::Phase::Up, index, position});
  }
}

// Each pointer is marked up before its event is pushed, at its last known position. When the real
// up arrives later, HandleMouse and HandleFinger find nothing held and drop it, so no pointer is
// lifted twice.
void EventPump::ReleaseAll(Input& input) {
  if (mouseDown_) {
    mouseDown_ = false;
    input.PushPointer({PointerEvent::Phase::Up, -1, mousePosition_});
  }
  for (size_t i = 0; i < fingers_.size(); ++i) {
    if (!fingers_[i].down) continue;
    fingers_[i].down = false;
    input.PushPointer({PointerEvent::Phase::Up, static_cast<int>(i), fingerPositions_[i]});
  }
  // The pump does not track which keys are down, so each value below Key::Count is released, held
  // or not.
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) input.SetKey(static_cast<Key>(k), false);
}

// The mouse comes first, then fingers by rising index: the mouse with fingers 0 and 2 gives -1, 0,
// 2.
std::vector<int> EventPump::HeldPointers() const {
  std::vector<int> held;
  if (mouseDown_) held.push_back(-1);
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i].down) held.push_back(static_cast<int>(i));
  return held;
}

}  // namespace Engine
