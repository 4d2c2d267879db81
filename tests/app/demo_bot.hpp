#pragma once
#include <cmath>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/platform/input.hpp"
#include "game/demo/demo_level.hpp"
#include "game/demo/demo_target.hpp"

namespace DemoTest {

/// Plays the demo through the screen, as a finger would: presses the joystick area and drags
/// towards the nearest target not yet reached, then lifts.
class DemoBot {
 public:
  /// Where the finger goes down, screen pixels (bottom-left origin): inside the joystick area.
  Engine::Vec2 press{270, 260};
  /// How far the finger drags from the press, pixels (past the knob's travel: full tilt).
  float pull = 140;

  /// Pushes this frame's pointer event into `world`'s input; call before each frame.
  void BeforeFrame(Engine::World& world) {
    Engine::Input& input = world.Get<Engine::Input>();
    const DemoTarget* target = NextTarget(world);
    if (!target) {
      if (down_) input.PushPointer({Engine::PointerEvent::Phase::Up, 0, finger_});
      down_ = false;
      return;
    }
    if (!down_) {
      finger_ = press;
      input.PushPointer({Engine::PointerEvent::Phase::Down, 0, finger_});
      down_ = true;
      return;
    }
    Engine::Vec3 body = world.FindObject("Player")->GetTransform().Position();
    Engine::Vec3 to = target->GetTransform().Position() - body;
    Engine::Vec2 dir = Engine::Normalize(Engine::Vec2(to.x, to.z));
    finger_ = press + dir * pull;
    input.PushPointer({Engine::PointerEvent::Phase::Move, 0, finger_});
  }
  bool Holding() const { return down_; }

  /// The nearest target not reached, or nullptr.
  static const DemoTarget* NextTarget(Engine::World& world) {
    const DemoTarget* best = nullptr;
    float bestDistance = 0;
    Engine::Vec3 body = world.FindObject("Player")->GetTransform().Position();
    for (DemoTarget* t : Targets(world)) {
      if (t->Done()) continue;
      float d = glm::length(t->GetTransform().Position() - body);
      if (!best || d < bestDistance) best = t, bestDistance = d;
    }
    return best;
  }
  static std::vector<DemoTarget*> Targets(Engine::World& world) {
    std::vector<DemoTarget*> out;
    for (const auto& ref : world.FindObject("Level")->GetComponent<DemoLevel>()->targets)
      if (ref) out.push_back(ref.Get());
    return out;
  }

 private:
  bool down_ = false;
  Engine::Vec2 finger_{0};
};

}  // namespace DemoTest
