#pragma once
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/particle_system.hpp"

namespace Engine {
class Animator;
class Rigidbody;
class Transform;
}  // namespace Engine
class PlayerCombat;
class PlayerHealth;
class PlayerMove;

/// The player's hub on its root object: holds the references the other player components and
/// the rest of the game use, forwards the joystick to the movement while the level is active,
/// resets the player at each level start, starts the charge when combat accepts a target
/// (and the boss camera for a boss), and shows the feedback of a landed kick. Reached through
/// `LevelFrame::Player()`.
class PlayerController : public Engine::Behaviour {
 public:
  /// True while combat reports a found target; cleared by a report of nothing found and when
  /// the tornado starts. Written by `PlayerCombat` and `PlayerPowerupTornado`.
  bool HasTarget = false;

  /// The player's rigid body (its position is the player's for enemies and pick-ups).
  Engine::Rigidbody* Rb() const;
  /// The first animator on the object or its descendants.
  Engine::Animator* Animator() const;
  /// The movement on the same object.
  ::PlayerMove* PlayerMove() const;
  /// The movement sprints: held joystick and more than `noTargetDurationToSpring` seconds of
  /// physics-step time without a target. Read by targeting, combat and movement.
  bool IsSprinting() const;
  /// The movement's facing: towards the current target while `HasTarget`, else the moving
  /// direction (not normalised). Read by furniture, walls and `OnHitAtPosition`.
  Engine::Vec3 FacingDirection() const;

  /// Hides the hit effect, stops the speed lines, fires "Reset", clears combat's
  /// `isFighting`, resets the movement and sets health to 3. Called by `LevelFrame` at the
  /// end of every level start.
  void ReInit();
  /// Steers while the level is active, then the speed lines follow `IsSprinting`. Called by
  /// `PlayerInteraction` each frame while the joystick is held.
  void OnAxisValue(Engine::Vec2 axisValue);
  /// The movement's speed target 0 and not moving; speed lines off. Called by
  /// `PlayerInteraction` each frame while released or while the level is not active.
  void StopMoving();
  /// After combat processed a report: on `found`, charges at `point` and calls
  /// `OnBossStartHit` when `target` (or an ancestor) is an enemy flagged as boss. `target`
  /// is valid for the call only. Called by `PlayerCombat`.
  void OnTargetHandled(bool found, Engine::Transform* target, Engine::Vec3 point);
  /// Restarts the hit effect 0.5 units beyond `position` along the facing, medium haptic.
  /// Called by destructibles when a kick lands.
  void OnHitAtPosition(Engine::Vec3 position);

  static void RegisterType();

 protected:
  /// Looks up the body, animator, movement, combat, health and the speed-line emission.
  void Awake() override;

 private:
  Engine::Ref<Engine::Transform> hitParticlesHolder;
  Engine::Ref<Engine::Transform> speedyParticlesHolder;
  Engine::Ref<::PlayerMove> playerMove;
  Engine::Ref<PlayerCombat> playerCombat;
  Engine::Ref<PlayerHealth> playerHealth;
  Engine::Ref<Engine::Rigidbody> rb;
  Engine::Ref<Engine::Animator> animator;
  Engine::ParticleEmission speedyEmission;
};
