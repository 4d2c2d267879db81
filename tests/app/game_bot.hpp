#pragma once
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/input.hpp"
#include "game/enemies/enemy_controller.hpp"
#include "game/flow/level.hpp"
#include "game/flow/level_frame.hpp"

namespace GameTest {

/// Plays the game through the screen, as a finger would: holds the joystick and drags towards
/// the nearest living enemy of the current level, or straight on when none is left (to the
/// end section's finish).
class GameBot {
 public:
  /// Where the finger goes down, screen pixels (bottom-left origin): inside the joystick area.
  Engine::Vec2 press{270, 200};
  /// How far the finger drags from the press, pixels (past the knob's travel: full tilt).
  float pull = 140;
  /// When set, the finger steers this way (world x, z) instead of choosing a target.
  bool fixedDirection = false;
  Engine::Vec2 direction{0, 1};

  /// Pushes this frame's pointer event into `world`'s input; call before each frame.
  void BeforeFrame(Engine::World& world) {
    Engine::Input& input = world.Get<Engine::Input>();
    if (!down_) {
      finger_ = press;
      input.PushPointer({Engine::PointerEvent::Phase::Down, 0, finger_});
      down_ = true;
      return;
    }
    finger_ = press + Steer(world) * pull;
    input.PushPointer({Engine::PointerEvent::Phase::Move, 0, finger_});
  }
  /// Lifts the finger (on the next `BeforeFrame` it goes down again).
  void Lift(Engine::World& world) {
    if (down_)
      world.Get<Engine::Input>().PushPointer({Engine::PointerEvent::Phase::Up, 0, finger_});
    down_ = false;
  }

  static Engine::Vec3 PlayerPosition(Engine::World& world) {
    return world.FindObject("Player")->GetTransform().Position();
  }
  /// Living enemies of the level being played.
  static std::vector<EnemyController*> Enemies(Engine::World&) {
    std::vector<EnemyController*> out;
    Level* level = LevelFrame::Instance().CurrentLevel();
    if (!level) return out;
    for (EnemyController* e : level->GetGameObject().GetComponentsInChildren<EnemyController>())
      if (!e->IsDead()) out.push_back(e);
    return out;
  }

 private:
  Engine::Vec2 Steer(Engine::World& world) {
    if (fixedDirection) return Engine::Normalize(direction);
    Engine::Vec3 body = PlayerPosition(world);
    EnemyController* best = nullptr;
    float bestDistance = 0;
    // Ahead first; one left behind is fetched only when none is ahead.
    for (bool ahead : {true, false}) {
      for (EnemyController* e : Enemies(world)) {
        Engine::Vec3 p = e->GetTransform().Position();
        if (ahead && p.z < body.z - 1) continue;
        if (p.y < -1) continue;  // fallen off the track
        float d = glm::length(p - body);
        if (!best || d < bestDistance) best = e, bestDistance = d;
      }
      if (best) break;
    }
    if (!best) return Engine::Vec2(-body.x * 0.1f, 1);
    Engine::Vec3 to = best->GetTransform().Position() - body;
    return Engine::Normalize(Engine::Vec2(to.x, to.z));
  }

  bool down_ = false;
  Engine::Vec2 finger_{0};
};

}  // namespace GameTest
