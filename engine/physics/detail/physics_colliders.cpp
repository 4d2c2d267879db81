/*
 * Builds a Bullet shape for each collider and decides what carries it: a solid under a body
 * becomes part of that body's shape, while triggers and colliders without a body get a collision
 * object of their own. So `body` set with no `object` means a solid part, and the other methods
 * branch on that. Place sets this up, Detach undoes it, and Reattach does both when the wanted
 * carrier differs. Changes to a body's parts only mark it dirty; RebuildBody applies them later.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/detail/vector_erase.hpp"
#include "engine/physics/rigidbody.hpp"

namespace Engine::detail {

namespace {
constexpr float kBoxMargin = 0.04f;
}  // namespace

void PhysicsImpl::BuildShape(ColliderState& c) {
  c.scale = c.transform->LossyScale();
  c.geometry = ShapeGeometry::Make(c.component.Shape(), c.scale);
  const ShapeGeometry& g = c.geometry;
  switch (g.kind) {
    case ColliderShape::Kind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(g.halfExtents));
      // A half extent of 0.02 gives a margin of 0.01; from 0.08 up the full margin holds.
      float smallest = std::min({g.halfExtents.x, g.halfExtents.y, g.halfExtents.z});
      // Bullet keeps the margin inside the box; thin boxes need a thinner one.
      box->setMargin(std::min(kBoxMargin, smallest * 0.5f));
      c.shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere:
      c.shape = std::make_unique<btSphereShape>(g.radius);
      break;
    // Bullet's capsule height leaves out the round ends, so it is the whole segment between their
    // centres.
    case ColliderShape::Kind::Capsule:
      if (g.axis == 0)
        c.shape = std::make_unique<btCapsuleShapeX>(g.radius, 2 * g.halfSegment);
      else if (g.axis == 2)
        c.shape = std::make_unique<btCapsuleShapeZ>(g.radius, 2 * g.halfSegment);
      else
        c.shape = std::make_unique<btCapsuleShape>(g.radius, 2 * g.halfSegment);
      break;
  }
}

void PhysicsImpl::RebuildShape(ColliderState& c) {
  // The old shape may still be in use by the object or by the body's compound, so it lives on
  // until those point elsewhere.
  retiredShapes_.push_back(std::move(c.shape));
  BuildShape(c);
  if (c.object) {
    c.object->setCollisionShape(c.shape.get());
    if (!c.body) SetObjectPose(c, ColliderFrame(c));
    dynamics_.refreshBroadphaseProxy(c.object.get());
  } else if (c.body) {
    MarkBodyDirty(*c.body);
  }
}

void PhysicsImpl::RebuildShapeNow(ColliderState& c) {
  RebuildShape(c);
  if (c.body && c.body->shapeDirty) RebuildBody(*c.body);
  retiredShapes_.clear();
}

void PhysicsImpl::SetObjectPose(ColliderState& c, const Frame& pose) {
  btTransform t = MakeTransform(pose.position, pose.rotation);
  c.object->setWorldTransform(t);
  c.object->setInterpolationWorldTransform(t);
  if (c.object->getBroadphaseHandle()) dynamics_.updateSingleAabb(c.object.get());
}

void PhysicsImpl::WakeStatic(ColliderState& c) {
  // A static collider that moved is tested against sleeping bodies for the next step.
  c.wakeStep = stepsDone_ + 1;
  // A repeated call while awake only extends the time; `woken` keeps the collider from being
  // listed twice.
  if (c.woken) return;
  c.woken = true;
  c.object->forceActivationState(ACTIVE_TAG);
  wokenStatics_.push_back(&c);
}

void PhysicsImpl::Place(ColliderState& c, BodyState* body) {
  bool trigger = c.component.IsTrigger();
  c.placedTrigger = trigger;
  c.placedParent = c.transform->Parent();
  c.body = body;
  c.child = -1;
  if (body && !trigger) {
    body->solids.push_back(&c);
    MarkBodyDirty(*body);
    return;
  }
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c.shape.get());
  int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  // The tag must be in place before addCollisionObject, since adding makes pairs and the pair
  // filter reads it.
  c.tag = SimTag{body, &c, false, false, trigger};
  object->setUserPointer(&c.tag);
  c.object = std::move(object);
  Frame pose = ColliderFrame(c);
  if (body) {
    body->triggers.push_back(&c);
    TriggersChanged(*body);
    // The offset comes from the transforms but is applied to the simulated body, whose pose can
    // differ from its transform.
    c.local = TransformFrame(*body->transform).Inverse() * pose;
    pose = BodyFrame(*body) * c.local;
  }
  SetObjectPose(c, pose);
  dynamics_.addCollisionObject(c.object.get(), static_cast<int>(1u << c.layer),
                               static_cast<int>(matrix_.Row(c.layer).value));
  if (body)
    c.object->forceActivationState(DISABLE_DEACTIVATION);
  else {
    c.object->forceActivationState(ISLAND_SLEEPING);
    WakeStatic(c);
  }
}

void PhysicsImpl::Detach(ColliderState& c) {
  if (c.object) {
    dynamics_.removeCollisionObject(c.object.get());
    if (c.body) {
      EraseValue(c.body->triggers, &c);
      TriggersChanged(*c.body);
    }
    if (c.woken) {
      c.woken = false;
      EraseValue(wokenStatics_, &c);
    }
    c.object.reset();
  } else if (c.body) {
    // The body's shape still contains this collider until RebuildBody runs, which is why
    // ColliderLeaves runs that at once.
    EraseValue(c.body->solids, &c);
    MarkBodyDirty(*c.body);
  }
  c.body = nullptr;
  c.child = -1;
  c.tag = SimTag{};
}

void PhysicsImpl::Reattach(ColliderState& c) {
  BodyState* want = FindBody(c);
  bool trigger = c.component.IsTrigger();
  bool wantOwn = !want || trigger;
  bool placed = c.object || c.body;
  // Nothing is touched when carrier and trigger state are the same, which spares a body rebuild or
  // a new proxy.
  if (placed && want == c.body && wantOwn == (c.object != nullptr) && trigger == c.placedTrigger)
    return;
  Detach(c);
  Place(c, want);
}

BodyState* PhysicsImpl::FindBody(const ColliderState& c) const {
  for (const Transform* t = c.transform; t; t = t->Parent()) {
    const Rigidbody* r = t->GetGameObject().GetComponent<Rigidbody>();
    // A Rigidbody that is not in this simulation is passed over, and the search goes on to the
    // parents.
    if (BodyState* b = r ? StateOf(*r) : nullptr; b && b->sim == this) return b;
  }
  return nullptr;
}

void PhysicsImpl::RefreshFilter(ColliderState& c) {
  if (c.object) {
    btBroadphaseProxy* proxy = c.object->getBroadphaseHandle();
    if (!proxy) return;
    proxy->m_collisionFilterGroup = static_cast<int>(1u << c.layer);
    proxy->m_collisionFilterMask = static_cast<int>(matrix_.Row(c.layer).value);
    dynamics_.refreshBroadphaseProxy(c.object.get());
  } else if (c.body) {
    // The body's filter merges the layers of all its solids, so it is only marked here.
    c.body->filterDirty = true;
  }
}

}  // namespace Engine::detail
