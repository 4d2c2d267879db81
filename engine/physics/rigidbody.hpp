#pragma once
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace Engine {

namespace detail {
struct BodyState;
class PhysicsImpl;
}  // namespace detail

/// Axes a body may not move along or turn about (world axes); flags combine.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

/// How a force argument is applied.
enum class ForceMode {
  Force,           ///< Newtons, over the next physics step.
  Impulse,         ///< N·s, at once.
  VelocityChange,  ///< m/s, at once, whatever the mass.
  Acceleration,    ///< m/s², over the next physics step, whatever the mass.
};

/// A rigid body made of the colliders on its object and its descendants (down to the next
/// body). Dynamic bodies are moved by the simulation and write their pose back to their
/// transform after each step; kinematic ones follow their transform, their motion of one
/// frame spread over the frame's steps. The body takes part in the simulation while its
/// object is active.
class Rigidbody final : public Component {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Defaults: 1 kg, dynamic, gravity on, drag 0, angular drag 0.05.
  Rigidbody();
  static constexpr float kMinMass = 1e-7f;
  ~Rigidbody() override;

  /// Kilograms; a lighter value is raised to `kMinMass`, a non-finite one is a programmer error.
  float Mass() const { return mass_; }
  void SetMass(float mass);
  bool IsKinematic() const { return isKinematic_; }
  /// Takes effect at once: a body made dynamic inside a callback takes impulses right away.
  void SetIsKinematic(bool kinematic);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  /// Linear drag, 1/s: each step keeps (1 - drag × step length) of the velocity. A negative
  /// drag reads as 0, a non-finite one is a programmer error (as for the angular drag).
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  /// Angular drag, 1/s, in the same form.
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  RigidbodyConstraints Constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);

  /// m/s.
  Vec3 Velocity() const;
  /// Ignored on a kinematic body, whose velocity follows from its motion.
  void SetVelocity(Vec3 velocity);
  /// Radians per second about each world axis.
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(Vec3 velocity);

  /// The body's position (its transform's origin as the simulation has it).
  Vec3 Position() const;
  /// Teleports the body and its transform now; velocity is kept.
  void SetPosition(Vec3 position);
  /// The body's rotation, as `Position()`.
  Quat Rotation() const;
  void SetRotation(Quat rotation);
  /// Moves the body to `position` at the next physics step. A dynamic body keeps its
  /// velocity; a kinematic one gets the velocity of the move. The last call before the step wins.
  void MovePosition(Vec3 position);
  /// As `MovePosition`, for the rotation.
  void MoveRotation(Quat rotation);

  /// A force at the centre of mass (see `ForceMode`). Pushes do nothing on a kinematic body or
  /// on one whose object is inactive.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  /// A force at a world point: pushes and spins.
  void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  /// A torque, N·m (or the angular equivalents of the other modes), about world axes.
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  /// A push away from `center` applied as a force over the next step: `strength` newtons at
  /// the centre, falling linearly to 0 at `radius` (measured to the body's nearest collider
  /// point) and nothing beyond; a radius of 0 or less pushes with full strength everywhere.
  /// The push acts on the centre of mass, along the line from `center` to it.
  void AddExplosionForce(float strength, Vec3 center, float radius);

  /// World position of the centre of mass (the volume centroid of the body's colliders).
  Vec3 WorldCenterOfMass() const;
  /// The point of the body's colliders nearest to `worldPoint` (its centre of mass without any).
  Vec3 ClosestPoint(Vec3 worldPoint) const;
  /// Velocity of the body at a world point, m/s.
  Vec3 GetPointVelocity(Vec3 worldPoint) const;
  /// A dynamic body at rest falls asleep after 2 s; any push or move wakes it.
  bool IsSleeping() const;
  void WakeUp();
  /// Puts a dynamic body to sleep now, at rest (velocities and pending forces cleared) without
  /// waiting for the 2 s of stillness; a push, a move or a moving body touching it wakes it.
  /// Nothing on a kinematic body or one outside the simulation.
  void Sleep();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroyRequested() override;

 private:
  friend class detail::PhysicsImpl;
  detail::BodyState& State() const;
  /// The state with everything pending brought into the simulation.
  detail::BodyState& Live() const;
  void ApplySettings();

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  mutable std::unique_ptr<detail::BodyState> state_;
};

}  // namespace Engine
