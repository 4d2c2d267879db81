#pragma once
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/enemies/enemy_controller.hpp"
#include "game/flow/level.hpp"
#include "game/flow/level_frame.hpp"
#include "tests/app/scripted_finger.hpp"

namespace GameTest {

/// Plays the game through the screen, as a finger would: holds the joystick and drags towards
/// the nearest living enemy of the current level, or straight on when none is left (to the
/// end section's finish).
class GameBot : public PlayTest::ScriptedFinger {
 public:
  GameBot() : ScriptedFinger({270, 200}) {}
  /// When set, the finger steers this way (world x, z) instead of choosing a target.
  bool fixedDirection = false;
  Engine::Vec2 direction{0, 1};

  /// Pushes this frame's pointer event into `world`'s input; call before each frame. After
  /// `Lift` the next call puts the finger down again.
  void BeforeFrame(Engine::World& world) {
    if (!Holding())
      Press(world);
    else
      Drag(world, Steer(world));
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
};

}  // namespace GameTest
