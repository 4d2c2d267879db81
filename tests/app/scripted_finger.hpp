#pragma once
#include "engine/core/world.hpp"
#include "engine/platform/input.hpp"

namespace PlayTest {

/// A finger on the joystick, as the tests' scripted players hold it: down at `press`, then
/// dragged `pull` pixels from there the way it steers, lifted when it is done.
class ScriptedFinger {
 public:
  /// Where the finger goes down, screen pixels (bottom-left origin): inside the joystick area.
  Engine::Vec2 press;
  /// How far the finger drags from the press, pixels (past the knob's travel: full tilt).
  float pull = 140;

  explicit ScriptedFinger(Engine::Vec2 pressAt) : press(pressAt) {}

  bool Holding() const { return down_; }
  /// Puts the finger down at `press`.
  void Press(Engine::World& world) {
    finger_ = press;
    world.Get<Engine::Input>().PushPointer({Engine::PointerEvent::Phase::Down, 0, finger_});
    down_ = true;
  }
  /// Drags the held finger to full tilt along `direction` (a unit vector, screen x and y).
  void Drag(Engine::World& world, Engine::Vec2 direction) {
    finger_ = press + direction * pull;
    world.Get<Engine::Input>().PushPointer({Engine::PointerEvent::Phase::Move, 0, finger_});
  }
  /// Lifts the finger if it is down.
  void Lift(Engine::World& world) {
    if (down_)
      world.Get<Engine::Input>().PushPointer({Engine::PointerEvent::Phase::Up, 0, finger_});
    down_ = false;
  }

 private:
  bool down_ = false;
  Engine::Vec2 finger_{0};
};

/// A scene played without a session, by a scripted finger (a `BeforeFrame(world)` that pushes
/// its events): frames until `done` holds or `limit` frames ran; the frames run.
template <class Finger, class Done>
int PlayUntil(Engine::World& world, Finger& finger, Done done, int limit) {
  int frames = 0;
  while (!done() && frames < limit) {
    finger.BeforeFrame(world);
    world.Frame();
    ++frames;
  }
  return frames;
}

}  // namespace PlayTest
