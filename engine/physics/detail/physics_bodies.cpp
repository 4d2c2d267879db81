/*
 * Turns a rigid body component and its solid colliders into one Bullet body and manages that
 * body's place in the dynamics world. RebuildBody derives the centre of mass, shape and unit
 * inertia from the solids, then applies the settings and enters the world again. Settings come
 * before entry, because Bullet reads the static flag and the pair filter reads the tag that they
 * set. Bullet's origin is the centre of mass, so poses are converted by `com`. `nonStaticAt`
 * mirrors Bullet's list of moving bodies and must follow its changes.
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

bool IsIdentity(Quat q) {
  return std::fabs(q.w) > 1 - 1e-6f;
}

float StepDamping(float drag, float dt) {
  // Each step keeps (1 - drag * dt) of the velocity; Bullet keeps (1 - damping)^dt.
  float k = drag * dt;
  if (k <= 0 || dt <= 0) return 0;
  if (k >= 1) return 1;
  // With drag 2 and dt 0.02, k is 0.04 and the damping is 1 - 0.96^50, about 0.87; Bullet's
  // 0.13^0.02 gives back 0.96 per step. A k above 1 would give a negative base and NaN, so it has
  // returned already.
  return 1 - std::pow(1 - k, 1 / dt);
}

}  // namespace

void PhysicsImpl::BodyKinematicChanged(BodyState& b) {
  if (b.sim != this) {
    ApplyBodySettings(b);
    return;
  }
  // A dynamic body accepts every pair a kinematic one does, so its old pairs stay valid and only
  // new ones need adding.
  if (!b.component.IsKinematic() && b.body->getBroadphaseHandle()) {
    BecomeDynamicInPlace(b);
  } else {
    // Its pairs with statics and other kinematic bodies must go: leave and come back.
    RemoveFromWorld(b);
    ApplyBodySettings(b);
    if (b.component.IsKinematic()) {
      b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
      b.reached = false;
    }
    AddToWorld(b);
  }
  querySyncNeeded_ = true;
  NoteForQuery(b);
}

void PhysicsImpl::BecomeDynamicInPlace(BodyState& b) {
  // Leaving the world and coming back would re-insert the proxy and scan every pair of the
  // level for its old ones: a blast chain would grow with the level, not with its length.
  ApplyBodySettings(b);
  // Bullet fills this list only when a body is added, and a kinematic body, having mass 0, was
  // left out of it.
  btAlignedObjectArray<btRigidBody*>& moving = dynamics_.getNonStaticRigidBodies();
  if (b.nonStaticAt < 0) {
    b.nonStaticAt = moving.size();
    moving.push_back(b.body.get());
  }
  KeepAwakeAsItsKind(b);
  // Comes last, since the pair rule reads `tag.dynamic`, which ApplyBodySettings has just set.
  AddPairsNowWanted(*b.body->getBroadphaseHandle());
}

namespace {

/// Pairs the proxy's new kind allows with everything its box touches; the pair cache keeps
/// the ones it has and applies the pair rule to the others.
class PairsOfOneProxy final : public btDbvt::ICollide {
 public:
  PairsOfOneProxy(btDbvtProxy& proxy, btOverlappingPairCache& cache)
      : proxy_(proxy), cache_(cache) {}
  void Process(const btDbvtNode* leaf) override {
    auto* other = static_cast<btDbvtProxy*>(leaf->data);
    if (other != &proxy_) cache_.addOverlappingPair(&proxy_, other);
  }

 private:
  btDbvtProxy& proxy_;
  btOverlappingPairCache& cache_;
};

}  // namespace

void PhysicsImpl::AddPairsNowWanted(btBroadphaseProxy& handle) {
  auto& proxy = static_cast<btDbvtProxy&>(handle);
  if (!proxy.leaf) return;
  PairsOfOneProxy pairs(proxy, pairCache_);
  for (btDbvt& set : broadphase_.m_sets) set.collideTV(set.m_root, proxy.leaf->volume, pairs);
}

void PhysicsImpl::ApplyBodySettings(BodyState& b) {
  const Rigidbody& r = b.component;
  btRigidBody& rb = *b.body;
  bool kinematic = r.IsKinematic();
  int flags = rb.getCollisionFlags();
  if (kinematic) {
    rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setMassProps(0, btVector3(0, 0, 0));
  } else {
    rb.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Bullet treats mass 0 as static, so there is a floor; a NaN or infinite mass becomes 1.
    // `inertia` is for mass 1 and scales with the mass: 0.4 at mass 5 gives 2.
    float mass = std::isfinite(r.Mass()) ? std::max(r.Mass(), 1e-7f) : 1.0f;
    rb.setMassProps(mass, ToBt(b.inertia * mass));
  }
  rb.updateInertiaTensor();
  if (!kinematic && r.UseGravity()) {
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(ToBt(gravity_));
  } else {
    // Without the flag, adding the body or changing the world's gravity could overwrite the zero
    // set here.
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
  RigidbodyConstraints c = r.Constraints();
  auto keep = [c](RigidbodyConstraints flag) { return HasFlag(c, flag) ? 0.0f : 1.0f; };
  rb.setLinearFactor(btVector3(keep(RigidbodyConstraints::FreezePositionX),
                               keep(RigidbodyConstraints::FreezePositionY),
                               keep(RigidbodyConstraints::FreezePositionZ)));
  rb.setAngularFactor(btVector3(keep(RigidbodyConstraints::FreezeRotationX),
                                keep(RigidbodyConstraints::FreezeRotationY),
                                keep(RigidbodyConstraints::FreezeRotationZ)));
  UpdateDamping(b);
  b.tag.dynamic = !kinematic;
}

void PhysicsImpl::UpdateDamping(BodyState& b) {
  b.body->setDamping(StepDamping(b.component.Drag(), stepLength_),
                     StepDamping(b.component.AngularDrag(), stepLength_));
}

void PhysicsImpl::PlaceBodyOnTransform(BodyState& b) {
  const Transform& t = *b.transform;
  Frame f = TransformFrame(t);
  b.stamp = t.ChangeStamp();
  if (!IsFinite(f.position) || !IsFinite(f.rotation)) return;
  // With the transform at height 1, no rotation and `com` 0.5 above it, Bullet's origin goes to
  // height 1.5.
  btTransform pose = MakeTransform(f.position + f.rotation * b.com, f.rotation);
  btRigidBody& rb = *b.body;
  rb.setWorldTransform(pose);
  rb.setInterpolationWorldTransform(pose);
  b.reached = true;
  b.snapStamp = 0;
  if (rb.getBroadphaseHandle()) {
    if (b.tag.dynamic) rb.activate(true);
    dynamics_.updateSingleAabb(&rb);
  }
  querySyncNeeded_ = true;
  NoteForQuery(b);
}

// One proxy stands for all solids, so their layers are merged: solids on layers 0 and 3 give group
// 1 | 8 = 9. Without solids both values are 0 and the pair filter rejects the body's pairs.
std::pair<int, int> PhysicsImpl::BodyFilter(const BodyState& b) const {
  uint32_t group = 0, mask = 0;
  for (const ColliderState* s : b.solids) {
    group |= 1u << s->layer;
    mask |= matrix_.Row(s->layer).value;
  }
  return {static_cast<int>(group), static_cast<int>(mask)};
}

void PhysicsImpl::AddToWorld(BodyState& b) {
  auto [group, mask] = BodyFilter(b);
  btAlignedObjectArray<btRigidBody*>& moving = dynamics_.getNonStaticRigidBodies();
  int before = moving.size();
  dynamics_.addRigidBody(b.body.get(), group, mask);
  // Bullet appends only bodies without the static flag, so the old size is the new body's index;
  // no growth means a kinematic body.
  b.nonStaticAt = moving.size() > before ? before : -1;
  KeepAwakeAsItsKind(b);
}

void PhysicsImpl::KeepAwakeAsItsKind(BodyState& b) {
  if (b.tag.dynamic) {
    b.body->forceActivationState(ACTIVE_TAG);
    b.body->setDeactivationTime(0);
  } else {
    // Without this a kinematic body falls asleep and ignores new poses.
    b.body->forceActivationState(DISABLE_DEACTIVATION);
  }
}

void PhysicsImpl::RemoveFromWorld(BodyState& b) {
  // What btDiscreteDynamicsWorld::removeRigidBody does, without searching its list of moving
  // bodies for the body: each body knows its place there.
  btRigidBody* rb = b.body.get();
  btAlignedObjectArray<btRigidBody*>& moving = dynamics_.getNonStaticRigidBodies();
  int at = b.nonStaticAt;
  // The remembered index is checked first. For a body not in the list, such as a kinematic one,
  // the search returns the list's size and nothing is removed.
  if (at < 0 || at >= moving.size() || moving[at] != rb) at = moving.findLinearSearch(rb);
  if (at < moving.size()) {
    int last = moving.size() - 1;
    moving.removeAtIndex(at);  // the last one takes its place
    // Removing index 1 of 5 puts the body from index 4 there, so that body's own record must
    // change.
    if (at < last)
      if (const auto* tag = static_cast<const SimTag*>(moving[at]->getUserPointer()))
        if (tag->isBody) tag->body->nonStaticAt = at;
  }
  b.nonStaticAt = -1;
  // Called on the base class, since the derived override would go through removeRigidBody and its
  // search.
  dynamics_.btCollisionWorld::removeCollisionObject(rb);
}

void PhysicsImpl::RebuildBody(BodyState& b) {
  b.shapeDirty = false;
  // Read before `com` changes, since BodyFrame takes the old centre of mass off the Bullet pose.
  Frame frame = BodyFrame(b);
  Frame inverse = TransformFrame(*b.transform).Inverse();
  float total = 0;
  Vec3 weighted(0);
  b.offsetSolids = 0;
  for (size_t i = 0; i < b.solids.size(); ++i) {
    ColliderState& s = *b.solids[i];
    s.child = static_cast<int>(i);
    if (s.transform != b.transform) ++b.offsetSolids;
    s.local = inverse * ColliderFrame(s);
    float v = std::max(s.geometry.Volume(), 1e-9f);
    total += v;
    weighted += v * s.local.position;
  }
  Vec3 oldCom = b.com;
  // Volumes 1 at x = 0 and 3 at x = 2 give a centre at 6 / 4 = 1.5.
  b.com = total > 0 ? weighted / total : Vec3(0);

  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = &b.empty;
  // A lone solid's centre is the centre of mass, so without rotation it needs no child offset and
  // no compound.
  if (b.solids.size() == 1 && IsIdentity(b.solids[0]->local.rotation)) {
    shape = b.solids[0]->shape.get();
  } else if (!b.solids.empty()) {
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    for (ColliderState* s : b.solids)
      compound->addChildShape(MakeTransform(s->local.position - b.com, s->local.rotation),
                              s->shape.get());
    shape = compound.get();
  }
  btVector3 unitInertia(kEmptyInertia, kEmptyInertia, kEmptyInertia);
  if (shape != &b.empty) shape->calculateLocalInertia(1, unitInertia);
  b.inertia = ToVec3(unitInertia);

  btRigidBody& rb = *b.body;
  if (rb.isInWorld()) RemoveFromWorld(b);
  rb.setCollisionShape(shape);
  b.compound = std::move(compound);
  auto shift = [&](const btTransform& t) {
    btTransform out = t;
    out.setOrigin(t.getOrigin() + t.getBasis() * ToBt(b.com - oldCom));
    return out;
  };
  rb.setWorldTransform(MakeTransform(frame.position + frame.rotation * b.com, frame.rotation));
  rb.setInterpolationWorldTransform(shift(rb.getInterpolationWorldTransform()));
  ApplyBodySettings(b);
  AddToWorld(b);
  // Joints built around the old centre of mass are taken down and wait to be built again; a
  // smaller shift leaves them.
  if (glm::length(b.com - oldCom) > 1e-6f)
    for (JointState* j : std::vector<JointState*>(b.joints)) {
      RemoveJoint(*j);
      WaitJoint(*j);
    }
  querySyncNeeded_ = true;
  NoteForQuery(b);
}

void PhysicsImpl::RefreshBodyFilter(BodyState& b) {
  b.filterDirty = false;
  btBroadphaseProxy* proxy = b.body->getBroadphaseHandle();
  if (!proxy) return;
  auto [group, mask] = BodyFilter(b);
  proxy->m_collisionFilterGroup = group;
  proxy->m_collisionFilterMask = mask;
  // Bullet makes a new proxy with the group and mask just written, which drops the old pairs and
  // finds the new ones.
  dynamics_.refreshBroadphaseProxy(b.body.get());
  b.body->activate(true);
}

}  // namespace Engine::detail
