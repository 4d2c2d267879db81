#pragma once
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace Engine {

class Rigidbody;
namespace detail {
struct JointState;
class PhysicsImpl;
}  // namespace detail

/// A ball joint with a twist limit about `axis` and two swing limits (a ragdoll limb's joint).
/// It joins the body on its own object to `ConnectedBody()` (or to the world without one),
/// keeping the pose the two had when the joint was made as its rest pose. The joined bodies
/// do not collide with each other unless `enableCollision` is set. The joint is made when it
/// and both bodies are in the simulation, and is removed before either body leaves it.
/// Fields are read when the joint is made.
class ConeTwistJoint final : public Component {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Defaults of a character joint: twist -20..70 degrees, swings 40.
  ConeTwistJoint();
  ~ConeTwistJoint() override;

  Vec3 anchor{0};                ///< Pivot in the object's local space.
  Vec3 axis{1, 0, 0};            ///< Twist axis, local.
  Vec3 swingAxis{0, 1, 0};       ///< First swing axis, local; made perpendicular to `axis`.
  float lowTwistLimit = -20;     ///< Degrees about `axis`, -180..180.
  float highTwistLimit = 70;     ///< Degrees, at least `lowTwistLimit`.
  float swing1Limit = 40;        ///< Degrees about `swingAxis`, 0..180.
  float swing2Limit = 40;        ///< Degrees about the axis perpendicular to both, 0..180.
  bool enableCollision = false;  ///< Let the joined bodies collide.

  /// The body this one is joined to; nullptr joins it to the world.
  Rigidbody* ConnectedBody() const;
  /// Remakes the joint with the bodies' current poses as the rest pose.
  void SetConnectedBody(Rigidbody* body);
  /// True while the joint acts in the simulation.
  bool IsBuilt() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroyRequested() override;

 private:
  friend class detail::PhysicsImpl;
  Ref<Rigidbody> connectedBody_;
  bool hasConnectedBody_ = false;
  std::unique_ptr<detail::JointState> state_;
};

}  // namespace Engine
