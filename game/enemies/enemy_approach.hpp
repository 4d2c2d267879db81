#pragma once
#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace Engine {
class Animator;
class Transform;
}  // namespace Engine
class DestructibleEnemy;

/// Walks the enemy straight at the player (by transform) while it sees the player within
/// `detectRadius` and farther than `closeRadius`; stops when anything not ignored is between.
class EnemyApproach : public Engine::Behaviour {
 public:
  /// Animator parameter id of "Moving" (bool).
  static const int Moving;

  static void RegisterType();

 protected:
  /// Looks up `tr`, `animator` and `de`.
  void Awake() override;
  /// The sight test and the walk; nothing once the body is destroyed.
  void FixedUpdate() override;

 private:
  /// "Moving" on, faces `towards` (horizontal vector to the player) and steps by `speed`.
  void Advance(Engine::Vec3 towards);

  float detectRadius = 10;
  float closeRadius = 1;
  /// Units per second.
  float speed = 0;
  /// Layers the sight ray passes through.
  Engine::LayerMask layerToIgnore;
  /// World height of the sight ray's origin (fixed).
  float rayY = 1;
  Engine::Ref<Engine::Transform> tr;
  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<DestructibleEnemy> de;
};
