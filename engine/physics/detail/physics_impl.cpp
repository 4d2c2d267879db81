#include "engine/physics/detail/physics_impl.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/rigidbody.hpp"

namespace Engine::detail {

namespace {

constexpr float kEmptyInertia = 0.1f;  // per kilogram, for a body without colliders
constexpr float kBoxMargin = 0.04f;

template <class T>
void EraseValue(std::vector<T*>& v, T* value) {
  auto it = std::find(v.begin(), v.end(), value);
  if (it != v.end()) v.erase(it);
}

template <class T>
void SwapRemove(std::vector<T*>& v, T& item) {
  size_t i = item.index;
  if (i >= v.size() || v[i] != &item) return;
  v[i] = v.back();
  v[i]->index = i;
  v.pop_back();
}

bool Wants(const Component& c) { return c.IsActiveAndEnabled() && !c.IsMarkedForDestroy(); }

bool IsIdentity(Quat q) { return std::fabs(q.w) > 1 - 1e-6f; }

float StepDamping(float drag, float dt) {
  // Each step keeps (1 - drag * dt) of the velocity; Bullet keeps (1 - damping)^dt.
  float k = drag * dt;
  if (k <= 0 || dt <= 0) return 0;
  if (k >= 1) return 1;
  return 1 - std::pow(1 - k, 1 / dt);
}

}  // namespace

// ---- small pieces -------------------------------------------------------------------------

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
      (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
    return false;
  const auto* t0 = static_cast<const SimTag*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
  const auto* t1 = static_cast<const SimTag*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
  if (!t0 || !t1) return true;
  if (t0->body && t0->body == t1->body) return false;
  if (t0->dynamic || t1->dynamic) return true;
  return (t0->trigger || t1->trigger) && (t0->body || t1->body);
}

void Recipients::Refresh(const GameObject& object) {
  const auto& components = object.Components();
  uint64_t last = components.empty() ? 0 : components.back()->InstanceId();
  if (components.size() == count && last == lastId) return;
  count = components.size();
  lastId = last;
  list.clear();
  for (const auto& c : components)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.emplace_back(b);
}

ColliderState::ColliderState(Collider& c)
    : component(c), transform(&c.GetTransform()), gameObject(&c.GetGameObject()) {}

ColliderState::~ColliderState() {
  if (sim) sim->ColliderLeaves(*this);
}

BodyState::BodyState(Rigidbody& r) : component(r), transform(&r.GetTransform()), gameObject(&r.GetGameObject()) {
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &empty, btVector3(kEmptyInertia, kEmptyInertia, kEmptyInertia));
  body = std::make_unique<btRigidBody>(info);
  tag.body = this;
  tag.isBody = true;
  tag.dynamic = true;
  body->setUserPointer(&tag);
  const Transform& t = r.GetTransform();
  btTransform pose = MakeTransform(t.Position(), t.Rotation());
  body->setWorldTransform(pose);
  body->setInterpolationWorldTransform(pose);
  inertia = Vec3(kEmptyInertia);
}

BodyState::~BodyState() {
  if (sim) sim->BodyLeaves(*this);
}

JointState::~JointState() {
  if (sim) sim->JointLeaves(*this);
}

Frame TransformFrame(const Transform& t) { return {t.Position(), t.Rotation()}; }

Frame ColliderFrame(const ColliderState& c) {
  const Transform& t = *c.transform;
  return {t.TransformPoint(c.component.Center()), t.Rotation()};
}

Frame PhysicsImpl::BodyFrame(const BodyState& b) {
  const btTransform& w = b.body->getWorldTransform();
  Quat r = ToQuat(w.getRotation());
  return {ToVec3(w.getOrigin()) - r * b.com, r};
}

Frame PhysicsImpl::SimFrame(const ColliderState& c) {
  if (c.object) {
    const btTransform& w = c.object->getWorldTransform();
    return {ToVec3(w.getOrigin()), ToQuat(w.getRotation())};
  }
  if (!c.body) return ColliderFrame(c);
  const btTransform& w = c.body->body->getWorldTransform();
  Frame centre{ToVec3(w.getOrigin()), ToQuat(w.getRotation())};
  return centre * Frame{c.local.position - c.body->com, c.local.rotation};
}

ColliderState* PhysicsImpl::ColliderOf(const btCollisionObject* object, int child) {
  const auto* tag = static_cast<const SimTag*>(object->getUserPointer());
  if (!tag) return nullptr;
  if (tag->collider) return tag->collider;
  if (!tag->isBody) return nullptr;
  const auto& solids = tag->body->solids;
  size_t i = child < 0 ? 0 : static_cast<size_t>(child);
  return i < solids.size() ? solids[i] : nullptr;
}

ColliderState* PhysicsImpl::StateOf(const Collider& c) { return c.state_.get(); }
BodyState* PhysicsImpl::StateOf(const Rigidbody& r) { return r.state_.get(); }

// ---- the world ----------------------------------------------------------------------------

PhysicsImpl::PhysicsImpl(World& world)
    : world_(world),
      dispatcher_(&config_),
      dynamics_(&dispatcher_, &broadphase_, &solver_, &config_),
      stepLength_(world.Time().fixedDeltaTime()) {
  dynamics_.setGravity(ToBt(gravity_));
  // Statics are few to move and many to keep: their boxes are updated when they move.
  dynamics_.setForceUpdateAllAabbs(false);
  dynamics_.getPairCache()->setOverlapFilterCallback(&filter_);
}

PhysicsImpl::~PhysicsImpl() {
  // Objects normally leave before the world's services go; whatever is left leaves now, joints
  // before bodies.
  for (JointState* j : std::vector<JointState*>(waitingJoints_)) JointLeaves(*j);
  for (BodyState* b : bodies_)
    for (JointState* j : std::vector<JointState*>(b->joints)) JointLeaves(*j);
  while (!colliders_.empty()) ColliderLeaves(*colliders_.back());
  while (!bodies_.empty()) BodyLeaves(*bodies_.back());
}

void PhysicsImpl::SetMatrix(const LayerCollisionMatrix& matrix) {
  if (matrix == matrix_) return;
  matrix_ = matrix;
  filtersDirty_ = true;
}

void PhysicsImpl::SetGravity(Vec3 gravity) {
  gravity_ = gravity;
  dynamics_.setGravity(ToBt(gravity));
  for (BodyState* b : bodies_) ApplyBodySettings(*b);
}

// ---- component hooks ----------------------------------------------------------------------

void PhysicsImpl::ColliderEnabled(Collider& c) {
  if (!c.state_) c.state_ = std::make_unique<ColliderState>(c);
  ColliderState& s = *c.state_;
  if (s.sim || s.queued) return;
  s.queued = true;
  pendingColliders_.emplace_back(c);
}

void PhysicsImpl::ColliderLeaves(ColliderState& c) {
  c.queued = false;
  if (c.sim != this) return;
  if (c.reattach) {
    c.reattach = false;
    EraseValue(reattach_, &c);
  }
  if (c.shapeDirty) {
    c.shapeDirty = false;
    EraseValue(dirtyShapes_, &c);
  }
  BodyState* body = c.body;
  Detach(c);
  // The body's compound must let go of the shape before the component dies.
  if (body && body->shapeDirty) RebuildBody(*body);
  retiredShapes_.clear();
  SwapRemove(colliders_, c);
  c.sim = nullptr;
  querySyncNeeded_ = true;
}

void PhysicsImpl::ColliderChanged(ColliderState& c, bool placement) {
  if (c.sim != this) return;
  if (placement) {
    MarkReattach(c);
  } else if (!c.shapeDirty) {
    c.shapeDirty = true;
    dirtyShapes_.push_back(&c);
  }
  querySyncNeeded_ = true;
}

void PhysicsImpl::BodyEnabled(Rigidbody& r) {
  BodyState& b = r.State();
  if (b.sim || b.queued) return;
  b.queued = true;
  pendingBodies_.emplace_back(r);
}

void PhysicsImpl::BodyLeaves(BodyState& b) {
  b.queued = false;
  if (b.sim != this) return;
  // Bullet's constraints hold the body: they go first.
  for (JointState* j : std::vector<JointState*>(b.joints)) {
    RemoveJoint(*j);
    if (j->sim) WaitJoint(*j);
  }
  dynamics_.removeRigidBody(b.body.get());
  if (b.shapeDirty) {
    b.shapeDirty = false;
    EraseValue(dirtyBodies_, &b);
  }
  for (ColliderState* s : b.solids) {
    s->body = nullptr;
    s->child = -1;
    MarkReattach(*s);
  }
  for (ColliderState* s : b.triggers) {
    dynamics_.removeCollisionObject(s->object.get());
    s->object.reset();
    s->body = nullptr;
    MarkReattach(*s);
  }
  b.solids.clear();
  b.triggers.clear();
  b.body->setCollisionShape(&b.empty);
  b.compound.reset();
  b.body->setLinearVelocity(btVector3(0, 0, 0));
  b.body->setAngularVelocity(btVector3(0, 0, 0));
  b.body->clearForces();
  b.hasMovePosition = b.hasMoveRotation = b.kinematicMoved = false;
  SwapRemove(bodies_, b);
  orderDirty_ = true;
  b.sim = nullptr;
  querySyncNeeded_ = true;
}

void PhysicsImpl::BodyKinematicChanged(BodyState& b) {
  if (b.sim != this) {
    ApplyBodySettings(b);
    return;
  }
  // Bullet keeps dynamic and kinematic bodies in different lists: re-add.
  dynamics_.removeRigidBody(b.body.get());
  ApplyBodySettings(b);
  if (b.component.IsKinematic()) {
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.reached = false;
  }
  AddToWorld(b);
  orderDirty_ = true;
  querySyncNeeded_ = true;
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
    float mass = std::isfinite(r.Mass()) ? std::max(r.Mass(), 1e-7f) : 1.0f;
    rb.setMassProps(mass, ToBt(b.inertia * mass));
  }
  rb.updateInertiaTensor();
  if (!kinematic && r.UseGravity()) {
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(ToBt(gravity_));
  } else {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
  RigidbodyConstraints c = r.Constraints();
  auto keep = [c](RigidbodyConstraints flag) { return HasFlag(c, flag) ? 0.0f : 1.0f; };
  rb.setLinearFactor(btVector3(keep(RigidbodyConstraints::FreezePositionX), keep(RigidbodyConstraints::FreezePositionY),
                               keep(RigidbodyConstraints::FreezePositionZ)));
  rb.setAngularFactor(btVector3(keep(RigidbodyConstraints::FreezeRotationX), keep(RigidbodyConstraints::FreezeRotationY),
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
}

// ---- flush --------------------------------------------------------------------------------

void PhysicsImpl::Flush() {
  if (pendingBodies_.empty() && pendingColliders_.empty() && reattach_.empty() && dirtyShapes_.empty() &&
      dirtyBodies_.empty() && !jointsDirty_)
    return;
  querySyncNeeded_ = true;
  // Bodies first, so that colliders entering with them find them.
  auto bodies = std::move(pendingBodies_);
  pendingBodies_.clear();
  for (auto& ref : bodies) {
    Rigidbody* r = ref.Get();
    BodyState* b = r ? StateOf(*r) : nullptr;
    if (!b || !b->queued) continue;
    b->queued = false;
    if (Wants(*r)) EnterBody(*b);
  }
  auto colliders = std::move(pendingColliders_);
  pendingColliders_.clear();
  for (auto& ref : colliders) {
    Collider* c = ref.Get();
    ColliderState* s = c ? StateOf(*c) : nullptr;
    if (!s || !s->queued) continue;
    s->queued = false;
    if (Wants(*c)) EnterCollider(*s);
  }
  for (size_t i = 0; i < dirtyShapes_.size(); ++i) {
    dirtyShapes_[i]->shapeDirty = false;
    RebuildShape(*dirtyShapes_[i]);
  }
  dirtyShapes_.clear();
  for (size_t i = 0; i < reattach_.size(); ++i) {
    reattach_[i]->reattach = false;
    Reattach(*reattach_[i]);
  }
  reattach_.clear();
  for (size_t i = 0; i < dirtyBodies_.size(); ++i)
    if (dirtyBodies_[i]->shapeDirty) RebuildBody(*dirtyBodies_[i]);
  dirtyBodies_.clear();
  retiredShapes_.clear();
  if (jointsDirty_) BuildWaitingJoints();
}

void PhysicsImpl::EnterBody(BodyState& b) {
  b.sim = this;
  b.index = bodies_.size();
  bodies_.push_back(&b);
  orderDirty_ = true;
  b.com = Vec3(0);
  b.nanReported = false;
  PlaceBodyOnTransform(b);
  ApplyBodySettings(b);
  AddToWorld(b);
  MarkBodyDirty(b);
  jointsDirty_ = true;
  // Colliders already in the simulation below this body may belong to it now.
  for (Collider* c : b.gameObject->GetComponentsInChildren<Collider>(false))
    if (ColliderState* s = StateOf(*c); s && s->sim == this) MarkReattach(*s);
}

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
  dynamics_.addRigidBody(b.body.get(), group, mask);
  if (b.tag.dynamic) {
    b.body->forceActivationState(ACTIVE_TAG);
    b.body->setDeactivationTime(0);
  } else {
    // Without this a kinematic body falls asleep and ignores new poses.
    b.body->forceActivationState(DISABLE_DEACTIVATION);
  }
}

void PhysicsImpl::EnterCollider(ColliderState& c) {
  c.sim = this;
  ++c.serial;
  c.index = colliders_.size();
  colliders_.push_back(&c);
  const Transform& t = *c.transform;
  c.layer = c.gameObject->Layer();
  c.stamp = t.ChangeStamp();
  BuildShape(c);
  Place(c, FindBody(c));
  querySyncNeeded_ = true;
}

void PhysicsImpl::BuildShape(ColliderState& c) {
  c.scale = c.transform->LossyScale();
  c.geometry = ShapeGeometry::Make(c.component.Shape(), c.scale);
  const ShapeGeometry& g = c.geometry;
  switch (g.kind) {
    case ColliderShape::Kind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(g.halfExtents));
      float smallest = std::min({g.halfExtents.x, g.halfExtents.y, g.halfExtents.z});
      // Bullet keeps the margin inside the box; thin boxes need a thinner one.
      box->setMargin(std::min(kBoxMargin, smallest * 0.5f));
      c.shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere: c.shape = std::make_unique<btSphereShape>(g.radius); break;
    case ColliderShape::Kind::Capsule:
      if (g.axis == 0) c.shape = std::make_unique<btCapsuleShapeX>(g.radius, 2 * g.halfSegment);
      else if (g.axis == 2) c.shape = std::make_unique<btCapsuleShapeZ>(g.radius, 2 * g.halfSegment);
      else c.shape = std::make_unique<btCapsuleShape>(g.radius, 2 * g.halfSegment);
      break;
  }
}

void PhysicsImpl::RebuildShape(ColliderState& c) {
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
  c.tag = SimTag{body, &c, false, false, trigger};
  object->setUserPointer(&c.tag);
  c.object = std::move(object);
  Frame pose = ColliderFrame(c);
  if (body) {
    body->triggers.push_back(&c);
    c.local = TransformFrame(*body->transform).Inverse() * pose;
    pose = BodyFrame(*body) * c.local;
  }
  SetObjectPose(c, pose);
  dynamics_.addCollisionObject(c.object.get(), static_cast<int>(1u << c.layer),
                               static_cast<int>(matrix_.Row(c.layer).value));
  if (body) c.object->forceActivationState(DISABLE_DEACTIVATION);
  else {
    c.object->forceActivationState(ISLAND_SLEEPING);
    WakeStatic(c);
  }
}

void PhysicsImpl::Detach(ColliderState& c) {
  if (c.object) {
    dynamics_.removeCollisionObject(c.object.get());
    if (c.body) EraseValue(c.body->triggers, &c);
    if (c.woken) {
      c.woken = false;
      EraseValue(wokenStatics_, &c);
    }
    c.object.reset();
  } else if (c.body) {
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
  if (placed && want == c.body && wantOwn == (c.object != nullptr) && trigger == c.placedTrigger) return;
  Detach(c);
  Place(c, want);
}

BodyState* PhysicsImpl::FindBody(const ColliderState& c) const {
  for (const Transform* t = c.transform; t; t = t->Parent()) {
    const Rigidbody* r = t->GetGameObject().GetComponent<Rigidbody>();
    if (BodyState* b = r ? StateOf(*r) : nullptr; b && b->sim == this) return b;
  }
  return nullptr;
}

void PhysicsImpl::MarkBodyDirty(BodyState& b) {
  if (b.shapeDirty) return;
  b.shapeDirty = true;
  dirtyBodies_.push_back(&b);
}

void PhysicsImpl::MarkReattach(ColliderState& c) {
  if (c.reattach) return;
  c.reattach = true;
  reattach_.push_back(&c);
}

void PhysicsImpl::RebuildBody(BodyState& b) {
  b.shapeDirty = false;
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
  b.com = total > 0 ? weighted / total : Vec3(0);

  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = &b.empty;
  if (b.solids.size() == 1 && IsIdentity(b.solids[0]->local.rotation)) {
    shape = b.solids[0]->shape.get();
  } else if (!b.solids.empty()) {
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    for (ColliderState* s : b.solids)
      compound->addChildShape(MakeTransform(s->local.position - b.com, s->local.rotation), s->shape.get());
    shape = compound.get();
  }
  btVector3 unitInertia(kEmptyInertia, kEmptyInertia, kEmptyInertia);
  if (shape != &b.empty) shape->calculateLocalInertia(1, unitInertia);
  b.inertia = ToVec3(unitInertia);

  btRigidBody& rb = *b.body;
  if (rb.isInWorld()) dynamics_.removeRigidBody(&rb);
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
  if (glm::length(b.com - oldCom) > 1e-6f)
    for (JointState* j : std::vector<JointState*>(b.joints)) {
      RemoveJoint(*j);
      WaitJoint(*j);
    }
  querySyncNeeded_ = true;
}

void PhysicsImpl::RefreshFilter(ColliderState& c) {
  if (c.object) {
    btBroadphaseProxy* proxy = c.object->getBroadphaseHandle();
    if (!proxy) return;
    proxy->m_collisionFilterGroup = static_cast<int>(1u << c.layer);
    proxy->m_collisionFilterMask = static_cast<int>(matrix_.Row(c.layer).value);
    dynamics_.refreshBroadphaseProxy(c.object.get());
  } else if (c.body) {
    c.body->filterDirty = true;
  }
}

void PhysicsImpl::RefreshBodyFilter(BodyState& b) {
  b.filterDirty = false;
  btBroadphaseProxy* proxy = b.body->getBroadphaseHandle();
  if (!proxy) return;
  auto [group, mask] = BodyFilter(b);
  proxy->m_collisionFilterGroup = group;
  proxy->m_collisionFilterMask = mask;
  dynamics_.refreshBroadphaseProxy(b.body.get());
  b.body->activate(true);
}

}  // namespace Engine::detail
