#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/tween_handle.hpp"

namespace Engine {
class Rigidbody;
class Transform;
}  // namespace Engine
class PlayerCombat;
class PlayerController;
class PlayerPowerUpSpeedup;

/// The player's locomotion: each physics step eases the speed towards walking or sprinting,
/// moves the body along its facing, turns the facing at a bounded rate (slowing in sharp
/// turns), drifts the play camera's aim when steering to one side, and catches a fall. An
/// accepted target makes it face the target and charge to one unit short of it.
class PlayerMove : public Engine::Behaviour {
 public:
  /// Animator parameter id of "Running" (float).
  static const int Running;

  /// The steered direction on the ground plane; only its direction is used. Zero before the
  /// first steering input or reset.
  Engine::Vec3 MovingDirection() const { return movingDirection; }
  /// `currentTargetDirection` while the controller `HasTarget`, else `MovingDirection`.
  Engine::Vec3 FacingDirection() const;
  /// `isMoving` and (physics-step time − `noTargetWalkingFrom`) > `noTargetDurationToSpring`.
  bool IsSprinting() const;
  /// The speed-up power-up is active. Read by the collectables.
  bool IsSpeedPowerUpActive() const;

  /// Steering: speed target, sample for the camera drift, moving direction from the main
  /// camera's axes. Called by `PlayerController::OnAxisValue` each frame while held.
  void OnAxisMove(Engine::Vec2 axis);
  /// Faces `point` at once and charges (5 units/s walking, 25 sprinting) to one unit short of
  /// it; speed 0; the sprint clock restarts. Called by `PlayerController::OnTargetHandled`.
  void OnTargetFound(Engine::Vec3 point);
  /// Kills the charge, zeroes the velocity with gravity on, faces forward, speed 0, camera
  /// offset back. Called by `PlayerController::ReInit` at each level start.
  void ReInit();
  /// Speed target 0, not moving.
  void StopMoving();
  /// Turns the runner to face `direction` (on the ground plane) at once and moves it to
  /// `position` over `seconds` (at once for 0), as `OnTargetFound` charges: a level starts with
  /// the runner on its track, facing along it.
  void StandAt(Engine::Vec3 position, Engine::Vec3 direction, float seconds);

  /// Locomotion speed, units per second.
  float CurrentSpeed() const { return currentSpeed; }
  /// The speed `CurrentSpeed` eases towards.
  float CurrentSpeedTarget() const { return currentSpeedTarget; }
  /// True from the first steering input until the joystick is released.
  bool IsMoving() const { return isMoving; }
  /// The running charge, if any.
  const Engine::SequenceHandle& ChargeSeq() const { return chargeSeq; }

  static void RegisterType();

 protected:
  /// Looks up `playerController`, `playerCombat` and `powerUpSpeedup`.
  void Awake() override;
  /// Copies the play camera's look-at offset into `trackedOffset`.
  void Start() override;
  /// Camera drift, speed and locomotion, turning, turn slowdown, fall catch.
  void FixedUpdate() override;

 private:
  // The controller writes `isMoving` and `currentSpeedTarget` itself and reads the sprint
  // clock.
  friend class PlayerController;

  /// The controller's rigid body.
  Engine::Rigidbody* Rb() const;

  Engine::Ref<Engine::Transform> rotationPivot;
  Engine::Ref<Engine::Transform> movingRotationPivot;
  float normalSpeedTarget = 0;
  float sprintSpeedTarget = 0;
  float noTargetDurationToSpring = 2;
  Engine::Vec3 movingDirection{0};
  Engine::Vec2 lastUserAxisValue{0};
  std::vector<Engine::Vec2> averageUserAxisValue;
  Engine::Ref<PlayerPowerUpSpeedup> powerUpSpeedup;
  Engine::Ref<PlayerController> playerController;
  Engine::Ref<PlayerCombat> playerCombat;
  bool isMoving = false;
  Engine::Vec3 currentTargetDirection{0};
  Engine::Vec3 cachedTargetPoint{0};
  float currentSpeed = 0;
  float currentSpeedTarget = 0;
  /// Game time at the start of the current stretch of walking without a found target.
  float noTargetWalkingFrom = 0;
  Engine::SequenceHandle chargeSeq;
  Engine::Vec3 trackedOffset{0};
};
