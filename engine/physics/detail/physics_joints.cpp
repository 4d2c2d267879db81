/*
 * Keeps ConeTwistJoint components matched with Bullet constraints. Enabling or changing a joint
 * only queues it; BuildWaitingJoints later works through the queue, and a joint whose bodies are
 * not ready goes back on it. A built joint is also listed in the state of each body it links, so
 * TryBuildJoint and RemoveJoint change the constraint, the world and those lists together.
 */
#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/cone_twist_joint.hpp"
#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/detail/vector_erase.hpp"
#include "engine/physics/rigidbody.hpp"

namespace Engine::detail {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

// A cross product with a nearly parallel vector is close to zero, so a v near the x axis is
// crossed with kUp instead.
Vec3 AnyPerpendicular(Vec3 v) {
  Vec3 other = std::fabs(v.x) < 0.9f ? kRight : kUp;
  return Normalize(glm::cross(v, other));
}

/// The joint's frame in world space: origin at the anchor, x the twist axis, z the first
/// swing axis.
btTransform JointFrame(const ConeTwistJoint& j) {
  const Transform& t = j.GetTransform();
  Vec3 x = Normalize(t.TransformDirection(j.axis));
  if (x == Vec3(0)) x = t.Right();
  Vec3 swing = t.TransformDirection(j.swingAxis);
  // Taking off the part along x leaves z perpendicular to it: with x (1,0,0), a swing of (1,1,0)
  // becomes (0,1,0). A swing parallel to x leaves nothing, hence the fallback.
  Vec3 z = Normalize(swing - x * glm::dot(swing, x));
  if (z == Vec3(0)) z = AnyPerpendicular(x);
  Vec3 y = glm::cross(z, x);
  // btMatrix3x3 takes its values row by row, so the three axes become the columns.
  btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  return btTransform(basis, ToBt(t.TransformPoint(j.anchor)));
}

float Limit(float degrees, float most) {
  return std::clamp(degrees, 0.0f, most) * kDegrees;
}

}  // namespace

void PhysicsImpl::JointEnabled(ConeTwistJoint& j) {
  if (!j.state_) j.state_ = std::make_unique<JointState>(j);
  JointState& s = *j.state_;
  if (s.sim == this) return;
  s.sim = this;
  WaitJoint(s);
}

void PhysicsImpl::JointLeaves(JointState& j) {
  if (j.sim != this) return;
  if (j.constraint) RemoveJoint(j);
  if (j.waiting) {
    j.waiting = false;
    EraseValue(waitingJoints_, &j);
  }
  j.sim = nullptr;
}

void PhysicsImpl::JointChanged(JointState& j) {
  if (j.sim != this) return;
  if (j.constraint) RemoveJoint(j);
  WaitJoint(j);
}

void PhysicsImpl::WaitJoint(JointState& j) {
  jointsDirty_ = true;
  if (j.waiting) return;
  j.waiting = true;
  waitingJoints_.push_back(&j);
}

void PhysicsImpl::BuildWaitingJoints() {
  jointsDirty_ = false;
  // The list is taken over first, so joints that fail can be queued again without disturbing this
  // loop.
  std::vector<JointState*> waiting = std::move(waitingJoints_);
  waitingJoints_.clear();
  for (JointState* j : waiting) {
    j->waiting = false;
    TryBuildJoint(*j);
    if (!j->constraint && j->sim == this) {
      j->waiting = true;
      waitingJoints_.push_back(j);
    }
  }
}

void PhysicsImpl::TryBuildJoint(JointState& j) {
  ConeTwistJoint& c = j.component;
  if (!c.IsActiveAndEnabled() || c.IsMarkedForDestroy()) return;
  const Rigidbody* ownBody = c.GetComponent<Rigidbody>();
  BodyState* a = ownBody ? StateOf(*ownBody) : nullptr;
  if (!ownBody && !j.warned) {
    j.warned = true;
    world_.Log().Warning("ConeTwistJoint on " + c.GetTransform().Path() +
                         " needs a Rigidbody on the same object");
  }
  if (!a || a->sim != this || a->shapeDirty) return;
  BodyState* b = nullptr;
  if (c.hasConnectedBody_) {
    Rigidbody* other = c.connectedBody_.Get();
    b = other ? StateOf(*other) : nullptr;
    // A connected body that is gone or not ready keeps the joint waiting; it is not pinned to the
    // world instead.
    if (!b || b->sim != this || b->shapeDirty || b == a) return;
  }
  btTransform world = JointFrame(c);
  // Bullet's twist range is symmetric about the first frame and measures A against B, so
  // that frame is turned back by the middle of ours.
  float middle = (c.lowTwistLimit + c.highTwistLimit) * 0.5f * kDegrees;
  // Limits of -20 and 70 degrees give a middle of 25 and, below, a span of 45 to either side.
  btTransform turned = world * btTransform(btQuaternion(btVector3(1, 0, 0), -middle));
  btTransform inA = a->body->getWorldTransform().inverse() * turned;
  // Bullet's fixed body sits at the world origin, so the world frame serves unchanged as its local
  // frame.
  btRigidBody& rbB = b ? *b->body : btTypedConstraint::getFixedBody();
  btTransform inB = b ? b->body->getWorldTransform().inverse() * world : world;
  j.constraint = std::make_unique<btConeTwistConstraint>(*a->body, rbB, inA, inB);
  float twistSpan = std::max(c.highTwistLimit - c.lowTwistLimit, 0.0f) * 0.5f;
  j.constraint->setLimit(Limit(c.swing1Limit, 180), Limit(c.swing2Limit, 180),
                         Limit(twistSpan, 180));
  dynamics_.addConstraint(j.constraint.get(), !c.enableCollision);
  j.a = a;
  j.b = b;
  a->joints.push_back(&j);
  if (b) b->joints.push_back(&j);
  a->body->activate(true);
  if (b) b->body->activate(true);
}

void PhysicsImpl::RemoveJoint(JointState& j) {
  if (!j.constraint) return;
  // The world holds a plain pointer to the constraint, so it must let go before the reset below
  // frees it.
  dynamics_.removeConstraint(j.constraint.get());
  if (j.a) {
    EraseValue(j.a->joints, &j);
    j.a->body->activate(true);
  }
  if (j.b) {
    EraseValue(j.b->joints, &j);
    j.b->body->activate(true);
  }
  j.constraint.reset();
  j.a = j.b = nullptr;
}

}  // namespace Engine::detail
