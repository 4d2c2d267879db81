/*
 * Ties a joint's time in the simulation to its component's life: enabling hands it to PhysicsImpl,
 * and disabling, a destroy request or the destructor takes it out if its state has a sim.
 */
#include "engine/physics/cone_twist_joint.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace Engine {

ConeTwistJoint::ConeTwistJoint() = default;

ConeTwistJoint::~ConeTwistJoint() {
  if (state_ && state_->sim) state_->sim->JointLeaves(*state_);
}

Rigidbody* ConeTwistJoint::ConnectedBody() const {
  return connectedBody_.Get();
}

void ConeTwistJoint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  // Kept apart from the reference, so a joint given a body differs from one given null even if
  // `Get()` later returns null.
  hasConnectedBody_ = body != nullptr;
  if (state_ && state_->sim) state_->sim->JointChanged(*state_);
}

bool ConeTwistJoint::IsBuilt() const {
  // Having state is not enough; the constraint must exist too.
  return state_ && state_->constraint;
}

void ConeTwistJoint::OnEnable() {
  GetWorld().Get<PhysicsWorld>().Impl().JointEnabled(*this);
}

void ConeTwistJoint::OnDisable() {
  if (state_ && state_->sim) state_->sim->JointLeaves(*state_);
}

void ConeTwistJoint::OnDestroyRequested() {
  OnDisable();
}

}  // namespace Engine
