/*
 * Keeps the lists of bodies and colliders in the simulation and brings changes into it in batches.
 * Enabling a component or changing a collider only queues or marks it; Flush then works in stages
 * from bodies to joints, ordered so that a stage can leave work for a later one. Leaving is
 * immediate instead, because the state may be about to die, and takes it off the lists its flags
 * say it is on. The tags set as Bullet user pointers lead from Bullet's objects back to these
 * states and drive the pair filter.
 */
#include "engine/physics/detail/physics_impl.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/detail/vector_erase.hpp"
#include "engine/physics/rigidbody.hpp"

namespace Engine::detail {

namespace {

// Checked at the flush, as a component queued earlier may have been disabled or marked for
// destruction since.
bool Wants(const Component& c) {
  return c.IsActiveAndEnabled() && !c.IsMarkedForDestroy();
}

}  // namespace

// ---- small pieces -------------------------------------------------------------------------

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
      (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
    return false;
  const auto* t0 = static_cast<const SimTag*>(
      static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
  const auto* t1 = static_cast<const SimTag*>(
      static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
  if (!t0 || !t1) return true;
  if (t0->body && t0->body == t1->body) return false;
  if (t0->dynamic || t1->dynamic) return true;
  // A kinematic body and a static trigger pass; a kinematic body and a static solid, or two
  // triggers without bodies, do not.
  return (t0->trigger || t1->trigger) && (t0->body || t1->body);
}

// Frees the collision data kept for these pairs but leaves the pairs in the cache, unlike the
// removal below.
void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  btBroadphasePairArray& pairs = getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i)
    if (pairs[i].m_pProxy0 == proxy || pairs[i].m_pProxy1 == proxy)
      cleanOverlappingPair(pairs[i], dispatcher);
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                                      btDispatcher* dispatcher) {
  // A removal moves the last pair into the freed place, which is looked at next.
  btBroadphasePairArray& pairs = getOverlappingPairArray();
  for (int i = 0; i < pairs.size();) {
    btBroadphaseProxy* p0 = pairs[i].m_pProxy0;
    btBroadphaseProxy* p1 = pairs[i].m_pProxy1;
    if (p0 == proxy || p1 == proxy)
      removeOverlappingPair(p0, p1, dispatcher);
    else
      ++i;
  }
}

void Recipients::Refresh(const GameObject& object, uint64_t listsVersion) {
  // No component added or removed anywhere since the last read: the object itself need not
  // be looked at (in a big pile that look is a cache miss per body).
  if (listsVersion == version) return;
  version = listsVersion;
  const auto& components = object.Components();
  uint64_t last = components.empty() ? 0 : components.back()->InstanceId();
  // An unchanged count and last id mean the list is kept, which spares a dynamic_cast per
  // component.
  if (components.size() == count && last == lastId) return;
  count = components.size();
  lastId = last;
  list.clear();
  for (const auto& c : components)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.emplace_back(b);
}

ColliderState::ColliderState(Collider& c)
    : component(c),
      id(c.InstanceId()),
      self(c),
      transform(&c.GetTransform()),
      gameObject(&c.GetGameObject()) {}

ColliderState::~ColliderState() {
  if (sim) sim->ColliderLeaves(*this);
}

BodyState::BodyState(Rigidbody& r)
    : transform(&r.GetTransform()), component(r), self(r), gameObject(&r.GetGameObject()) {
  // Mass 1 and the empty shape only serve until the body enters: ApplyBodySettings sets the real
  // mass and RebuildBody the shape. There is no motion state, so poses are read and written on the
  // body itself.
  btRigidBody::btRigidBodyConstructionInfo info(
      1, nullptr, &empty, btVector3(kEmptyInertia, kEmptyInertia, kEmptyInertia));
  body = std::make_unique<btRigidBody>(info);
  tag.body = this;
  tag.isBody = true;
  tag.dynamic = true;
  // Bullet keeps this address, so the state must stay where it is while its body exists.
  body->setUserPointer(&tag);
  const Transform& t = r.GetTransform();
  btTransform pose = MakeTransform(t.Position(), t.Rotation());
  body->setWorldTransform(pose);
  body->setInterpolationWorldTransform(pose);
  inertia = Vec3(kEmptyInertia);
}

BodyState::~BodyState() {
  if (sim) sim->BodyLeaves(*this);
  // Declared before the shapes it may hold: it goes first.
  body.reset();
}

void ColliderState::TransformMoved() {
  if (sim) sim->NoteForQuery(*this);
}

void BodyState::TransformMoved() {
  if (sim) sim->NoteForQuery(*this);
}

JointState::~JointState() {
  if (sim) sim->JointLeaves(*this);
}

Frame TransformFrame(const Transform& t) {
  return {t.Position(), t.Rotation()};
}

Frame ColliderFrame(const ColliderState& c) {
  const Transform& t = *c.transform;
  return {t.TransformPoint(c.component.Center()), t.Rotation()};
}

Frame PhysicsImpl::BodyFrame(const BodyState& b) {
  const btTransform& w = b.body->getWorldTransform();
  Quat r = ToQuat(w.getRotation());
  // The reverse of PlaceBodyOnTransform: an origin at height 1.5 with `com` 0.5 up and no rotation
  // gives a transform at height 1.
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
  // `local` is measured from the transform's frame and Bullet's pose from the centre of mass, so
  // `com` comes off first.
  return centre * Frame{c.local.position - c.body->com, c.local.rotation};
}

ColliderState* PhysicsImpl::ColliderOf(const btCollisionObject* object, int child) {
  const auto* tag = static_cast<const SimTag*>(object->getUserPointer());
  if (!tag) return nullptr;
  if (tag->collider) return tag->collider;
  if (!tag->isBody) return nullptr;
  const auto& solids = tag->body->solids;
  // A body with one plain shape has no compound and so no child index; -1 then means its first
  // solid. An index past the end, or a body without solids, gives null.
  size_t i = child < 0 ? 0 : static_cast<size_t>(child);
  return i < solids.size() ? solids[i] : nullptr;
}

ColliderState* PhysicsImpl::StateOf(const Collider& c) {
  return c.state_.get();
}
BodyState* PhysicsImpl::StateOf(const Rigidbody& r) {
  return r.state_.get();
}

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
  // The copies keep the iteration valid if a leaving joint changes these lists. The two loops
  // after this one end because each call removes its entry from the list.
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
  // Bullet's own setter passes over sleeping bodies, so each body gets the new value here.
  for (BodyState* b : bodies_) ApplyBodySettings(*b);
}

// ---- component hooks ----------------------------------------------------------------------

void PhysicsImpl::ColliderEnabled(Collider& c) {
  if (!c.state_) c.state_ = std::make_unique<ColliderState>(c);
  ColliderState& s = *c.state_;
  if (s.sim || s.queued) return;
  s.queued = true;
  // Queued as a reference, not a pointer: the collider may be destroyed before Flush, which then
  // finds null.
  pendingColliders_.emplace_back(c);
}

void PhysicsImpl::ColliderLeaves(ColliderState& c) {
  // Cleared even for a collider that has not entered, so that Flush skips its queued reference.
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
  ForgetForQuery(c);
  c.Unwatch();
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
  RemoveFromWorld(b);
  if (b.shapeDirty) {
    b.shapeDirty = false;
    EraseValue(dirtyBodies_, &b);
  }
  // The next Flush finds these solids another body further up, or makes them static.
  for (ColliderState* s : b.solids) {
    s->body = nullptr;
    s->child = -1;
    MarkReattach(*s);
  }
  for (ColliderState* s : b.triggers) {
    // Done by hand, as Detach would erase from `b.triggers` while this loop runs over it.
    dynamics_.removeCollisionObject(s->object.get());
    s->object.reset();
    s->body = nullptr;
    MarkReattach(*s);
  }
  b.solids.clear();
  b.triggers.clear();
  TriggersChanged(b);
  // The Bullet body lives on for a later entry, so it must let go of the compound before that is
  // freed, and lose its velocities and forces.
  b.body->setCollisionShape(&b.empty);
  b.compound.reset();
  b.body->setLinearVelocity(btVector3(0, 0, 0));
  b.body->setAngularVelocity(btVector3(0, 0, 0));
  b.body->clearForces();
  b.hasMovePosition = b.hasMoveRotation = b.kinematicMoved = false;
  SwapRemove(bodies_, b);
  orderDirty_ = true;
  triggerOrderDirty_ = true;
  ForgetForQuery(b);
  b.Unwatch();
  b.sim = nullptr;
  querySyncNeeded_ = true;
}

// ---- flush --------------------------------------------------------------------------------

void PhysicsImpl::Flush() {
  if (pendingBodies_.empty() && pendingColliders_.empty() && reattach_.empty() &&
      dirtyShapes_.empty() && dirtyBodies_.empty() && !jointsDirty_)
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
  // Bodies come after shapes and reattachment, both of which mark bodies dirty; the flag check
  // skips one already rebuilt.
  for (size_t i = 0; i < dirtyBodies_.size(); ++i)
    if (dirtyBodies_[i]->shapeDirty) RebuildBody(*dirtyBodies_[i]);
  dirtyBodies_.clear();
  // Once the bodies are rebuilt, their compounds no longer hold the old shapes.
  retiredShapes_.clear();
  // Joints come last, because RebuildBody can take them down when the centre of mass moves.
  if (jointsDirty_) BuildWaitingJoints();
  RebalanceAfterGrowth();
}

void PhysicsImpl::RebalanceAfterGrowth() {
  // Bullet's tree grows a leaf at a time: a level entered in a row (objects sorted along the
  // track) makes a chain, and every query walks it. Rebuilt each time it doubles, the cost
  // stays a constant share per entered object.
  int leaves = broadphase_.m_sets[0].m_leaves + broadphase_.m_sets[1].m_leaves;
  // After a rebuild at 100 leaves the next comes at 232. A shrinking world lowers the base:
  // falling from 1000 leaves to 50 allows a rebuild at 132.
  if (leaves < 2 * leavesAtRebalance_ + 32) {
    leavesAtRebalance_ = std::min(leavesAtRebalance_, leaves);
    return;
  }
  broadphase_.optimize();
  leavesAtRebalance_ = leaves;
}

void PhysicsImpl::EnterBody(BodyState& b) {
  b.sim = this;
  b.Watch(*b.transform);
  b.index = bodies_.size();
  bodies_.push_back(&b);
  orderDirty_ = true;
  b.com = Vec3(0);
  b.nanReported = false;
  // The pose is set before the body is added, so that its first box is in the right place. `com`
  // is 0 until RebuildBody, later in the same Flush, computes it from the solids.
  PlaceBodyOnTransform(b);
  ApplyBodySettings(b);
  AddToWorld(b);
  MarkBodyDirty(b);
  jointsDirty_ = true;
  // Colliders already in the simulation below this body may belong to it now.
  for (Collider* c : b.gameObject->GetComponentsInChildren<Collider>(false))
    if (ColliderState* s = StateOf(*c); s && s->sim == this) MarkReattach(*s);
}

void PhysicsImpl::EnterCollider(ColliderState& c) {
  c.sim = this;
  // A new number for each stay, so a record from an earlier one can be told apart.
  ++c.serial;
  c.index = colliders_.size();
  colliders_.push_back(&c);
  const Transform& t = *c.transform;
  c.layer = c.gameObject->Layer();
  c.stamp = t.ChangeStamp();
  // Layer and shape must be ready before Place, which hands them to Bullet or to the body.
  BuildShape(c);
  Place(c, FindBody(c));
  c.Watch(*c.transform);
  querySyncNeeded_ = true;
}

// Ten colliders entering one body in a flush mark it once, and it is rebuilt once.
void PhysicsImpl::MarkBodyDirty(BodyState& b) {
  if (b.shapeDirty) return;
  b.shapeDirty = true;
  dirtyBodies_.push_back(&b);
}

void PhysicsImpl::MarkReattach(ColliderState& c) {
  if (c.reattach) return;
  // The flag also tells ColliderLeaves that the list holds this collider and must give it up.
  c.reattach = true;
  reattach_.push_back(&c);
}

}  // namespace Engine::detail
