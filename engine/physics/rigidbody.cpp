/*
 * Implements the rigid body component as a front for a Bullet body held in a BodyState, which is
 * made only when something needs it. Settings live in the component's own members and are copied
 * to the state when they change or when the state is made, so they can be set at any time. Calls
 * that act on motion go through Live, which first flushes pending changes, and then wake the body,
 * since Bullet does not move a sleeping one. `state_` tells whether a Bullet body exists and
 * `state_->sim` whether it takes part in the simulation; many methods must tell these two apart.
 */
#include "engine/physics/rigidbody.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/assert.hpp"
#include "engine/core/math.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/physics_world.hpp"

namespace Engine {

using detail::ToBt;
using detail::ToVec3;

namespace {
// Get makes the PhysicsWorld on first use, so the callers below need not check for one.
detail::PhysicsImpl& Sim(const Component& c) {
  return c.GetWorld().Get<PhysicsWorld>().Impl();
}
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // The body must leave the simulation while its state is still alive, as the members, and the
  // Bullet body with them, are destroyed right after this.
  if (state_ && state_->sim) state_->sim->BodyLeaves(*state_);
}

detail::BodyState& Rigidbody::State() const {
  if (!state_) {
    // The method is const so that const readers can make the state, but BodyState keeps a mutable
    // reference to its component. Applying the settings at once brings in whatever the setters
    // stored before there was a state.
    auto* self = const_cast<Rigidbody*>(this);
    state_ = std::make_unique<detail::BodyState>(*self);
    Sim(*this).ApplyBodySettings(*state_);
  }
  return *state_;
}

detail::BodyState& Rigidbody::Live() const {
  detail::BodyState& s = State();
  // Pending colliders decide the mass distribution that pushes act on.
  Sim(*this).Flush();
  return s;
}

void Rigidbody::ApplySettings() {
  // Without a state there is nothing to update yet: the members hold the values until State()
  // applies them.
  if (state_) Sim(*this).ApplyBodySettings(*state_);
}

void Rigidbody::SetMass(float mass) {
  TK_ASSERT(IsFinite(mass), "mass of " + GetTransform().Path() + " is not a number");
  // Bullet takes a mass of 0 for a body that cannot be moved, so 0 and negative masses become
  // kMinMass. This also keeps the mass positive for whatever divides by it.
  mass_ = std::max(mass, kMinMass);
  ApplySettings();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  // The flag is stored before the call, which receives only the state and so must find the new
  // value in the component.
  isKinematic_ = kinematic;
  if (state_) Sim(*this).BodyKinematicChanged(*state_);
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  ApplySettings();
  // A body that fell asleep without gravity would otherwise hang in place until something else
  // woke it. Switching gravity off needs no wake.
  if (state_ && use) state_->body->activate(true);
}

void Rigidbody::SetDrag(float drag) {
  TK_ASSERT(IsFinite(drag), "drag of " + GetTransform().Path() + " is not a number");
  drag_ = std::max(drag, 0.0f);
  ApplySettings();
}

void Rigidbody::SetAngularDrag(float drag) {
  TK_ASSERT(IsFinite(drag), "angular drag of " + GetTransform().Path() + " is not a number");
  angularDrag_ = std::max(drag, 0.0f);
  ApplySettings();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  ApplySettings();
}

Vec3 Rigidbody::Velocity() const {
  return state_ ? ToVec3(state_->body->getLinearVelocity()) : Vec3(0);
}

void Rigidbody::SetVelocity(Vec3 velocity) {
  if (isKinematic_) return;
  btRigidBody& rb = *Live().body;
  rb.setLinearVelocity(ToBt(velocity));
  // Bullet does not wake a body when its velocity is set, so a sleeping one would keep still.
  rb.activate(true);
}

Vec3 Rigidbody::AngularVelocity() const {
  return state_ ? ToVec3(state_->body->getAngularVelocity()) : Vec3(0);
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
  if (isKinematic_) return;
  btRigidBody& rb = *Live().body;
  rb.setAngularVelocity(ToBt(velocity));
  rb.activate(true);
}

Vec3 Rigidbody::Position() const {
  const Transform& t = GetTransform();
  // A kinematic body follows its transform; a transform moved by code is where a dynamic
  // body will be teleported at the next sync.
  if (!state_ || !state_->sim || isKinematic_ || t.ChangeStamp() != state_->stamp)
    return t.Position();
  // Reached only by a dynamic body in the simulation whose transform has not changed since the
  // last sync, so the simulation's pose is the current one.
  return detail::PhysicsImpl::BodyFrame(*state_).position;
}

Quat Rigidbody::Rotation() const {
  const Transform& t = GetTransform();
  // The same test as in Position(), so that position and rotation come from the same source.
  if (!state_ || !state_->sim || isKinematic_ || t.ChangeStamp() != state_->stamp)
    return t.Rotation();
  return detail::PhysicsImpl::BodyFrame(*state_).rotation;
}

void Rigidbody::SetPosition(Vec3 position) {
  // The transform goes first because the body is then placed on it; the other way round would put
  // the body at the old pose. Outside the simulation only the transform changes.
  GetTransform().SetPosition(position);
  if (state_ && state_->sim) state_->sim->PlaceBodyOnTransform(*state_);
}

void Rigidbody::SetRotation(Quat rotation) {
  GetTransform().SetRotation(rotation);
  if (state_ && state_->sim) state_->sim->PlaceBodyOnTransform(*state_);
}

void Rigidbody::MovePosition(Vec3 position) {
  // Only records the request; a later call overwrites it. Position and rotation have separate
  // flags, so one can be asked for without touching the other.
  detail::BodyState& s = State();
  s.hasMovePosition = true;
  s.movePosition = position;
}

void Rigidbody::MoveRotation(Quat rotation) {
  detail::BodyState& s = State();
  s.hasMoveRotation = true;
  s.moveRotation = rotation;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (isKinematic_) return;
  // Live comes before the test of `sim`, since its flush may be what brings a waiting body in;
  // testing first would lose a push given right after the body was enabled.
  detail::BodyState& state = Live();
  if (!state.sim) return;  // an inactive body takes no pushes
  btRigidBody& rb = *state.body;
  rb.activate(true);
  switch (mode) {
    case ForceMode::Force:
      rb.applyCentralForce(ToBt(force));
      break;
    case ForceMode::Acceleration:
      // Dividing by the inverse mass multiplies by the mass, which cancels it out of the motion: 2
      // m/s² on 5 kg is 2 / 0.2 = 10 N. VelocityChange does the same with an impulse.
      rb.applyCentralForce(ToBt(force / rb.getInvMass()));
      break;
    case ForceMode::Impulse:
      rb.applyCentralImpulse(ToBt(force));
      break;
    case ForceMode::VelocityChange:
      rb.applyCentralImpulse(ToBt(force / rb.getInvMass()));
      break;
  }
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  if (isKinematic_) return;
  detail::BodyState& state = Live();
  if (!state.sim) return;  // an inactive body takes no pushes
  btRigidBody& rb = *state.body;
  rb.activate(true);
  // Bullet takes the offset from the centre of mass along world axes, not a world point: a centre
  // at (0, 1, 0) and a point at (1, 1, 0) give (1, 0, 0).
  btVector3 arm = ToBt(worldPoint) - rb.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      rb.applyForce(ToBt(force), arm);
      break;
    case ForceMode::Acceleration:
      rb.applyForce(ToBt(force / rb.getInvMass()), arm);
      break;
    case ForceMode::Impulse:
      rb.applyImpulse(ToBt(force), arm);
      break;
    case ForceMode::VelocityChange:
      rb.applyImpulse(ToBt(force / rb.getInvMass()), arm);
      break;
  }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (isKinematic_) return;
  detail::BodyState& state = Live();
  if (!state.sim) return;  // an inactive body takes no pushes
  btRigidBody& rb = *state.body;
  rb.activate(true);
  switch (mode) {
    case ForceMode::Force:
      rb.applyTorque(ToBt(torque));
      break;
    case ForceMode::Impulse:
      rb.applyTorqueImpulse(ToBt(torque));
      break;
    case ForceMode::Acceleration:
      // The angular velocity is changed directly, so the inertia plays no part: 10 rad/s² over a
      // step of 0.02 s adds 0.2 rad/s at once. Bullet's torque calls scale by the angular factor
      // themselves but setAngularVelocity does not, so it is applied here to keep blocked axes
      // still.
      rb.setAngularVelocity(rb.getAngularVelocity() +
                            ToBt(torque * Sim(*this).StepLength()) * rb.getAngularFactor());
      break;
    case ForceMode::VelocityChange:
      rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(torque) * rb.getAngularFactor());
      break;
  }
}

void Rigidbody::AddExplosionForce(float strength, Vec3 center, float radius) {
  // Non-finite input is stopped here because a NaN would not be caught by the `falloff <= 0` test
  // and would end up in the body's force.
  if (isKinematic_ || !std::isfinite(strength) || !IsFinite(center)) return;
  Vec3 nearest = ClosestPoint(center);
  float falloff = 1;
  // With a radius of 4 and the nearest point 3 away, the falloff is 1 - 3/4 = 0.25, so 100 N push
  // with 25 N. At 4 or beyond it is 0 or less and nothing happens.
  if (radius > 0) falloff = 1 - glm::length(nearest - center) / radius;
  if (falloff <= 0) return;
  Vec3 direction = Normalize(WorldCenterOfMass() - center);
  // An explosion exactly at the centre of mass gives no direction, so the nearest collider point
  // supplies one. If that coincides too, there is no push.
  if (direction == Vec3(0)) direction = Normalize(nearest - center);
  if (direction == Vec3(0)) return;
  AddForce(direction * (strength * falloff), ForceMode::Force);
}

Vec3 Rigidbody::WorldCenterOfMass() const {
  // A queued body is not in the simulation yet; flushing may bring it in. The flush further down
  // serves a body already in, whose pending colliders can still shift the centre.
  if (state_ && state_->queued) Sim(*this).Flush();
  if (state_ && state_->sim) {
    state_->sim->Flush();
    return ToVec3(state_->body->getCenterOfMassPosition());
  }
  const Transform& t = GetTransform();
  // Outside the simulation the centre comes from the transform and the last known offset, which is
  // in the body's own frame and so must be turned with it.
  return t.Position() + t.Rotation() * (state_ ? state_->com : Vec3(0));
}

Vec3 Rigidbody::ClosestPoint(Vec3 worldPoint) const {
  if (state_ && state_->queued) Sim(*this).Flush();
  if (!state_ || !state_->sim) return WorldCenterOfMass();
  // Moved transforms have to be in the simulation before the collider frames are read from it
  // below.
  state_->sim->SyncForQuery();
  Vec3 best = ToVec3(state_->body->getCenterOfMassPosition());
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const detail::ColliderState* c : state_->solids) {
    Vec3 p = detail::ClosestPoint(c->geometry, detail::PhysicsImpl::SimFrame(*c), worldPoint);
    // Squared distances order the points as well as true ones and save the root. On a tie the
    // earlier solid wins.
    float d = glm::dot(p - worldPoint, p - worldPoint);
    if (d < bestDistance) {
      bestDistance = d;
      best = p;
    }
  }
  return best;
}

Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
  if (!state_) return Vec3(0);
  const btRigidBody& rb = *state_->body;
  // The result is the linear velocity plus the spin crossed with the offset: 2 rad/s about z at a
  // point 3 m along x adds (0, 6, 0) m/s.
  return ToVec3(rb.getVelocityInLocalPoint(ToBt(worldPoint) - rb.getCenterOfMassPosition()));
}

bool Rigidbody::IsSleeping() const {
  return state_ && state_->sim && state_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  if (state_) state_->body->activate(true);
}

void Rigidbody::Sleep() {
  if (isKinematic_ || !state_) return;
  detail::BodyState& s = Live();
  if (!s.sim) return;
  btRigidBody& rb = *s.body;
  // Falling asleep does not clear motion in Bullet, so velocities and forces left here would carry
  // on at the next wake.
  rb.setLinearVelocity(btVector3(0, 0, 0));
  rb.setAngularVelocity(btVector3(0, 0, 0));
  rb.clearForces();
  rb.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::OnEnable() {
  Sim(*this).BodyEnabled(*this);
}

void Rigidbody::OnDisable() {
  if (!state_) return;
  // Cancels a pending entry for a body disabled before it got in. The state itself is kept, ready
  // for the next enable.
  state_->queued = false;
  if (state_->sim) state_->sim->BodyLeaves(*state_);
}

void Rigidbody::OnDestroyRequested() {
  // The body leaves as soon as destruction is asked for and does not wait for the destructor.
  OnDisable();
}

}  // namespace Engine
