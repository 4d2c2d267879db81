/*
 * Holds the local shape and trigger flag of colliders and reports changes to the physics
 * simulation. A setter checks or normalises its value, stores it and then notifies the simulation,
 * which happens only while `state_` exists and has a `sim`; otherwise the value just waits in the
 * field. Enabling hands the collider to `PhysicsImpl`, while disabling, a destroy request and the
 * destructor each take it out.
 */
#include "engine/physics/collider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.hpp"
#include "engine/core/math.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"

namespace Engine {

Collider::Collider() = default;

Collider::~Collider() {
  // Leave while this part of the object still exists: the shape is gone with the subclass.
  if (state_ && state_->sim) state_->sim->ColliderLeaves(*state_);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (state_ && state_->sim) state_->sim->ColliderChanged(*state_, true);
}

void Collider::SetCenter(Vec3 center) {
  TK_ASSERT(IsFinite(center), "collider centre of " + GetTransform().Path() + " is not finite");
  center_ = center;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (state_ && state_->sim) state_->sim->ColliderChanged(*state_, false);
}

// Reading may do work: a queued or reattaching collider has no settled body yet, so pending
// changes are flushed first. A static collider, or one outside the simulation, yields nullptr.
Rigidbody* Collider::AttachedRigidbody() const {
  if (!state_) return nullptr;
  if (state_->queued || state_->reattach) GetWorld().Get<PhysicsWorld>().Impl().Flush();
  return state_->sim && state_->body ? &state_->body->component : nullptr;
}

// Works from the transform as it is now, not from simulation state, so it also answers for a
// disabled collider.
Vec3 Collider::ClosestPoint(Vec3 worldPoint) const {
  const Transform& t = GetTransform();
  detail::ShapeGeometry g = detail::ShapeGeometry::Make(Shape(), t.LossyScale());
  return detail::ClosestPoint(g, {t.TransformPoint(center_), t.Rotation()}, worldPoint);
}

void Collider::OnEnable() {
  GetWorld().Get<PhysicsWorld>().Impl().ColliderEnabled(*this);
}

void Collider::OnDisable() {
  if (!state_) return;
  // Cleared even without a `sim`, so a collider disabled while still waiting no longer counts as
  // queued.
  state_->queued = false;
  if (state_->sim) state_->sim->ColliderLeaves(*state_);
}

// Destruction itself waits for the end of the frame, but the shape leaves the simulation at the
// request.
void Collider::OnDestroyRequested() {
  OnDisable();
}

void BoxCollider::SetSize(Vec3 size) {
  TK_ASSERT(IsFinite(size), "box size of " + GetTransform().Path() + " is not finite");
  // Signs are dropped, so (-1, 2, 3) is stored as (1, 2, 3).
  size_ = glm::abs(size);
  ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.size = size_;
  return s;
}

void SphereCollider::SetRadius(float radius) {
  TK_ASSERT(IsFinite(radius), "sphere radius of " + GetTransform().Path() + " is not a number");
  radius_ = std::fabs(radius);
  ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.radius = radius_;
  return s;
}

void CapsuleCollider::SetRadius(float radius) {
  TK_ASSERT(IsFinite(radius), "capsule radius of " + GetTransform().Path() + " is not a number");
  radius_ = std::fabs(radius);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  TK_ASSERT(IsFinite(height), "capsule height of " + GetTransform().Path() + " is not a number");
  height_ = std::fabs(height);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  // A direction of 5 becomes 2 (z) and -1 becomes 0 (x).
  direction_ = std::clamp(direction, 0, 2);
  ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.radius = radius_;
  s.height = height_;
  s.direction = direction_;
  return s;
}

}  // namespace Engine
