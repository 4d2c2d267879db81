#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/rigidbody.hpp"

namespace Engine::detail {

namespace {

/// A kinematic body further than this from its target is teleported (no derived velocity):
/// it was placed, not moved.
constexpr float kTeleportDistance = 2.0f;

bool IsUnder(const Transform* t, const Transform* ancestor) {
  for (; t; t = t->Parent())
    if (t == ancestor) return true;
  return false;
}

bool IsFinite(const Frame& f) {
  return Engine::IsFinite(f.position) && Engine::IsFinite(f.rotation);
}

bool SameFrame(const Frame& a, const Frame& b) {
  return glm::all(glm::lessThanEqual(glm::abs(a.position - b.position), Vec3(1e-6f))) &&
         std::fabs(std::fabs(glm::dot(a.rotation, b.rotation)) - 1) < 1e-7f;
}

int Depth(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
  return depth;
}

/// Sets a transform's world pose. With a uniformly scaled parent the local pose follows
/// from quaternions alone, without the general matrix inverse.
void SetWorldPose(Transform& t, const Frame& f) {
  Transform* parent = t.Parent();
  if (!parent) {
    t.SetLocalPositionAndRotation(f.position, f.rotation);
    return;
  }
  Vec3 s = parent->LossyScale();
  if (s.x > 0 && s.x == s.y && s.y == s.z) {
    Quat inverse = glm::conjugate(parent->Rotation());
    t.SetLocalPositionAndRotation(inverse * (f.position - parent->Position()) / s.x,
                                  inverse * f.rotation);
  } else {
    t.SetPositionAndRotation(f.position, f.rotation);
  }
}

/// Moves the noted states into `taken`, sorted as the full lists are, and un-notes them.
template <class State>
const std::vector<State*>& TakeInIndexOrder(std::vector<State*>& notes,
                                            std::vector<State*>& taken) {
  taken.swap(notes);
  notes.clear();
  std::erase(taken, nullptr);
  for (State* s : taken) s->movedAt = -1;
  std::sort(taken.begin(), taken.end(),
            [](const State* a, const State* b) { return a->index < b->index; });
  return taken;
}

}  // namespace

// ---- before a step ------------------------------------------------------------------------

void PhysicsImpl::PreStep(int stepIndex, int stepCount) {
  Flush();
  if (filtersDirty_) {
    filtersDirty_ = false;
    for (ColliderState* c : colliders_) RefreshFilter(*c);
  }
  // Statics woken for an earlier step sleep again unless they move.
  uint64_t next = stepsDone_ + 1;
  for (size_t i = 0; i < wokenStatics_.size();) {
    ColliderState* c = wokenStatics_[i];
    if (c->wakeStep >= next) {
      ++i;
      continue;
    }
    c->woken = false;
    c->object->forceActivationState(ISLAND_SLEEPING);
    wokenStatics_[i] = wokenStatics_.back();
    wokenStatics_.pop_back();
  }
  SyncColliders(true);
  // Every collider is where its transform says now; bodies left short of their targets below
  // note themselves again.
  ClearColliderNotes();
  ClearBodyNotes();
  Flush();  // colliders that changed hands
  for (BodyState* b : bodies_) {
    SyncBodyForStep(*b, stepIndex, stepCount);
    if (b->filterDirty) RefreshBodyFilter(*b);
  }
  SyncTriggers();
  querySyncNeeded_ = true;
}

void PhysicsImpl::SyncForQuery() {
  Flush();
  uint64_t latest = Transform::LatestChangeStamp();
  if (!querySyncNeeded_ && latest == syncedStamp_) return;
  // Only what was noted since the last sync, in the order a pass over everything takes: the
  // others would change nothing. Triggers are few and all follow their bodies, as in a step.
  for (ColliderState* c : TakeInIndexOrder(queryColliders_, syncColliders_))
    SyncCollider(*c, false);
  syncColliders_.clear();
  Flush();
  for (BodyState* b : TakeInIndexOrder(queryBodies_, syncBodies_)) SyncBodyForQuery(*b);
  syncBodies_.clear();
  SyncTriggers();
  syncedStamp_ = latest;
  querySyncNeeded_ = false;
}

void PhysicsImpl::NoteForQuery(ColliderState& c) {
  if (c.movedAt >= 0 || c.sim != this) return;
  c.movedAt = static_cast<int>(queryColliders_.size());
  queryColliders_.push_back(&c);
}

void PhysicsImpl::NoteForQuery(BodyState& b) {
  if (b.movedAt >= 0 || b.sim != this) return;
  b.movedAt = static_cast<int>(queryBodies_.size());
  queryBodies_.push_back(&b);
}

void PhysicsImpl::ForgetForQuery(ColliderState& c) {
  if (c.movedAt >= 0) queryColliders_[static_cast<size_t>(c.movedAt)] = nullptr;
  c.movedAt = -1;
}

void PhysicsImpl::ForgetForQuery(BodyState& b) {
  if (b.movedAt >= 0) queryBodies_[static_cast<size_t>(b.movedAt)] = nullptr;
  b.movedAt = -1;
}

void PhysicsImpl::ClearColliderNotes() {
  for (ColliderState* c : queryColliders_)
    if (c) c->movedAt = -1;
  queryColliders_.clear();
}

void PhysicsImpl::ClearBodyNotes() {
  for (BodyState* b : queryBodies_)
    if (b) b->movedAt = -1;
  queryBodies_.clear();
}

void PhysicsImpl::SyncColliders(bool forStep) {
  for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i], forStep);
}

void PhysicsImpl::SyncCollider(ColliderState& c, bool forStep) {
  if (forStep) {
    int layer = c.gameObject->Layer();
    if (layer != c.layer) {
      c.layer = layer;
      RefreshFilter(c);
    }
  }
  uint64_t stamp = c.transform->ChangeStamp();
  if (stamp == c.stamp) return;
  c.stamp = stamp;
  // Moved by the last write-back of its own body, not by code.
  if (c.body && !c.object && c.transform == c.body->transform && stamp == c.body->stamp) return;
  ColliderMoved(c);
}

void PhysicsImpl::ColliderMoved(ColliderState& c) {
  const Transform& t = *c.transform;
  // Re-parented: it may belong to another body now (a static one only looks at its parent).
  if (c.body ? !IsUnder(&t, c.body->transform) : t.Parent() != c.placedParent) {
    MarkReattach(c);
    return;
  }
  if (t.LossyScale() != c.scale) RebuildShapeNow(c);
  if (c.object && !c.body) {
    Frame pose = ColliderFrame(c);
    if (!IsFinite(pose)) {
      if (!c.warnedNonFinite)
        world_.Log().Warning("physics: collider " + t.Path() +
                             " has a non-finite pose; it stays where it was");
      c.warnedNonFinite = true;
      return;
    }
    SetObjectPose(c, pose);
    WakeStatic(c);
    return;
  }
  if (!c.body || c.object || &t == c.body->transform) return;
  // A collider on a child of its body moved against the body.
  Frame local = TransformFrame(*c.body->transform).Inverse() * ColliderFrame(c);
  if (!IsFinite(local) || SameFrame(local, c.local)) return;
  c.local = local;
  if (c.body->compound && c.child >= 0 && c.child < c.body->compound->getNumChildShapes()) {
    c.body->compound->updateChildTransform(
        c.child, MakeTransform(local.position - c.body->com, local.rotation));
    dynamics_.updateSingleAabb(c.body->body.get());
  } else {
    RebuildBody(*c.body);
  }
}

void PhysicsImpl::SyncBodyForStep(BodyState& b, int stepIndex, int stepCount) {
  btRigidBody& rb = *b.body;
  const Transform& t = *b.transform;
  uint64_t stamp = t.ChangeStamp();
  bool move = b.hasMovePosition || b.hasMoveRotation;
  if (b.tag.dynamic) {
    if (stamp != b.stamp) {
      PlaceBodyOnTransform(b);
      orderDirty_ = true;  // it may have a new parent
    }
    if (move) {
      Frame f = BodyFrame(b);
      if (b.hasMovePosition) f.position = b.movePosition;
      if (b.hasMoveRotation) f.rotation = glm::normalize(b.moveRotation);
      b.hasMovePosition = b.hasMoveRotation = false;
      if (!IsFinite(f)) return;
      btTransform pose = MakeTransform(f.position + f.rotation * b.com, f.rotation);
      rb.setWorldTransform(pose);
      rb.setInterpolationWorldTransform(pose);
      rb.activate(true);
    }
    return;
  }
  if (stamp == b.stamp && b.reached && !move) return;
  b.stamp = stamp;
  b.snapStamp = 0;
  Frame target = TransformFrame(t);
  if (b.hasMovePosition) target.position = b.movePosition;
  if (b.hasMoveRotation) target.rotation = glm::normalize(b.moveRotation);
  b.hasMovePosition = b.hasMoveRotation = false;
  if (move) b.kinematicMoved = true;
  if (!IsFinite(target)) {
    if (!b.warnedNonFinite)
      world_.Log().Warning("physics: kinematic body " + t.Path() +
                           " has a non-finite target; it stays where it was");
    b.warnedNonFinite = true;
    return;
  }
  btTransform goal = MakeTransform(target.position + target.rotation * b.com, target.rotation);
  // The frame's motion is spread over its steps, so short steps give no velocity spikes.
  const btTransform& last = rb.getInterpolationWorldTransform();
  float share = move ? 1.0f : 1.0f / static_cast<float>(std::max(1, stepCount - stepIndex));
  if ((goal.getOrigin() - last.getOrigin()).length() > kTeleportDistance) {
    rb.setInterpolationWorldTransform(goal);
    share = 1;
  }
  if (share >= 1) {
    rb.setWorldTransform(goal);
  } else {
    btVector3 origin = last.getOrigin().lerp(goal.getOrigin(), share);
    btQuaternion rotation = last.getRotation().slerp(goal.getRotation(), share);
    rb.setWorldTransform(btTransform(rotation, origin));
  }
  b.reached = share >= 1;
  // Queries see it on its target until the next step.
  if (!b.reached) NoteForQuery(b);
}

void PhysicsImpl::SyncBodyForQuery(BodyState& b) {
  const Transform& t = *b.transform;
  uint64_t stamp = t.ChangeStamp();
  if (b.tag.dynamic) {
    if (stamp != b.stamp) {
      PlaceBodyOnTransform(b);
      orderDirty_ = true;
    }
    return;
  }
  // Kinematic bodies stand on their transforms for queries; the step still spreads the
  // motion from where the last step left them.
  if ((stamp == b.stamp && b.reached) || stamp == b.snapStamp) return;
  Frame target = TransformFrame(t);
  if (!IsFinite(target)) return;
  b.body->setWorldTransform(
      MakeTransform(target.position + target.rotation * b.com, target.rotation));
  dynamics_.updateSingleAabb(b.body.get());
  b.snapStamp = stamp;
}

void PhysicsImpl::SyncTriggers() {
  if (triggerOrderDirty_) {
    std::sort(triggerBodies_.begin(), triggerBodies_.end(),
              [](const BodyState* a, const BodyState* b) { return a->index < b->index; });
    triggerOrderDirty_ = false;
  }
  for (BodyState* b : triggerBodies_) SyncTriggersOf(*b);
}

void PhysicsImpl::TriggersChanged(BodyState& b) {
  bool want = !b.triggers.empty() && b.sim == this;
  auto at = std::find(triggerBodies_.begin(), triggerBodies_.end(), &b);
  if (want == (at != triggerBodies_.end())) return;
  if (want)
    triggerBodies_.push_back(&b);
  else
    triggerBodies_.erase(at);
  triggerOrderDirty_ = true;
}

void PhysicsImpl::SyncTriggersOf(BodyState& b) {
  if (b.triggers.empty() || b.sim != this) return;
  Frame bodyTransform = TransformFrame(*b.transform).Inverse();
  Frame bodyPose = BodyFrame(b);
  for (ColliderState* c : b.triggers) {
    Frame local = bodyTransform * ColliderFrame(*c);
    if (!IsFinite(local)) continue;
    c->local = local;
    SetObjectPose(*c, bodyPose * local);
  }
}

// ---- the step -----------------------------------------------------------------------------

void PhysicsImpl::Step(float dt) {
  if (!(dt > 0)) return;
  if (dt != stepLength_) {
    stepLength_ = dt;
    for (BodyState* b : bodies_) UpdateDamping(*b);
  }
  dynamics_.stepSimulation(dt, 0, dt);
  ++stepsDone_;
  WriteBack();
  querySyncNeeded_ = true;
  contacts_.Snapshot(*this);
  contacts_.Dispatch(*this);
}

bool PhysicsImpl::Guard(BodyState& b) {
  btRigidBody& rb = *b.body;
  // A non-finite velocity shows in the same step: either the pose it integrates to, or Bullet
  // taking the body out of the simulation for its overflowing bounds.
  const btTransform& pose = rb.getWorldTransform();
  const btMatrix3x3& basis = pose.getBasis();
  if (IsFiniteVector(pose.getOrigin()) && IsFiniteVector(basis[0]) && IsFiniteVector(basis[1]) &&
      IsFiniteVector(basis[2]) && rb.getActivationState() != DISABLE_SIMULATION)
    return false;
  if (!b.nanReported)
    world_.Log().Warning(
        "physics: body " + b.transform->Path() +
        " had a non-finite position or velocity; put back to rest at its last finite pose");
  b.nanReported = true;
  if (firstNonFiniteBody_.empty()) firstNonFiniteBody_ = b.transform->Path();
  // The transform still holds the pose written after the last good step.
  rb.setLinearVelocity(btVector3(0, 0, 0));
  rb.setAngularVelocity(btVector3(0, 0, 0));
  rb.setInterpolationLinearVelocity(btVector3(0, 0, 0));
  rb.setInterpolationAngularVelocity(btVector3(0, 0, 0));
  rb.clearForces();
  // Its manifolds hold the bad impulses for warm starting: drop them.
  if (btBroadphaseProxy* proxy = rb.getBroadphaseHandle())
    dynamics_.getPairCache()->cleanProxyFromPairs(proxy, &dispatcher_);
  PlaceBodyOnTransform(b);
  rb.forceActivationState(ACTIVE_TAG);
  rb.setDeactivationTime(0);
  return true;
}

void PhysicsImpl::SortWritebackOrder() {
  writebackOrder_ = bodies_;
  for (BodyState* b : writebackOrder_) b->depth = Depth(*b->transform);
  std::stable_sort(writebackOrder_.begin(), writebackOrder_.end(),
                   [](const BodyState* a, const BodyState* b) { return a->depth < b->depth; });
  orderDirty_ = false;
}

void PhysicsImpl::WriteBack() {
  if (orderDirty_) SortWritebackOrder();
  // Parents before children: writing a parent moves its children's transforms.
  for (BodyState* b : writebackOrder_) {
    Transform& t = *b->transform;
    if (!b->tag.dynamic) {
      if (!b->kinematicMoved) continue;
      b->kinematicMoved = false;
    } else if (b->body->getActivationState() == ISLAND_SLEEPING) {
      if (t.ChangeStamp() == b->stamp) continue;
    } else if (Guard(*b)) {
      continue;
    }
    SetWorldPose(t, BodyFrame(*b));
    // A transform's stamp grows again only once it has been read clean.
    t.LocalToWorld();
    b->stamp = t.ChangeStamp();
    NoteForQuery(*b);  // its triggers follow it for queries
    // Colliders on the body's own object pick up the new stamp in the next sync, where they
    // are read anyway; the others would look moved against the body.
    if (b->offsetSolids == 0) continue;
    for (ColliderState* s : b->solids) {
      if (s->transform == &t) continue;
      s->transform->LocalToWorld();
      s->stamp = s->transform->ChangeStamp();
    }
  }
}

}  // namespace Engine::detail
