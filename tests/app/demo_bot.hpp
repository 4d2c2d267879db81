#pragma once
#include <cmath>
#include <vector>

#include "engine/core/world.hpp"
#include "game/demo/demo_level.hpp"
#include "game/demo/demo_target.hpp"
#include "tests/app/scripted_finger.hpp"

namespace DemoTest {

/// Plays the demo through the screen, as a finger would: presses the joystick area and drags
/// towards the nearest target not yet reached, then lifts.
class DemoBot : public PlayTest::ScriptedFinger {
 public:
  DemoBot() : ScriptedFinger({270, 260}) {}

  /// Pushes this frame's pointer event into `world`'s input; call before each frame.
  void BeforeFrame(Engine::World& world) {
    const DemoTarget* target = NextTarget(world);
    if (!target) return Lift(world);
    if (!Holding()) return Press(world);
    Engine::Vec3 body = world.FindObject("Player")->GetTransform().Position();
    Engine::Vec3 to = target->GetTransform().Position() - body;
    Drag(world, Engine::Normalize(Engine::Vec2(to.x, to.z)));
  }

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
};

}  // namespace DemoTest
