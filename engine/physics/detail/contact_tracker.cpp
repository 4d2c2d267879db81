/*
 * Turns Bullet's contact manifolds into enter, stay and exit callbacks. `Snapshot` copies the
 * touching points, groups them into collider pairs ordered by id, and compares those with the
 * pairs of the previous snapshot to build events. `Dispatch` then delivers the events from the
 * copied points, velocities and recipients, so callbacks can change the world without disturbing
 * the list being walked. A snapshot has to come before its dispatch, and each snapshot replaces
 * the events of the last one.
 */
#include "engine/physics/detail/contact_tracker.hpp"

#include <algorithm>
#include <exception>
#include <tuple>

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/rigidbody.hpp"

namespace Engine::detail {

namespace {

// The serial tells one stay in the simulation from another: a collider that left and came back no
// longer matches the serial recorded in an older pair or event.
bool InSimulation(const PhysicsImpl& sim, const Collider* c, uint32_t serial) {
  const ColliderState* s = c ? PhysicsImpl::StateOf(*c) : nullptr;
  return s && s->sim == &sim && s->serial == serial;
}

// A collider without a body counts as not awake, so a sleeping body on static ground makes a
// resting pair.
bool Awake(const ColliderState& c) {
  return c.body && c.body->body->getActivationState() != ISLAND_SLEEPING;
}

// Linear velocity of the body only; its spin adds nothing, and a static collider reads as zero.
Vec3 VelocityOf(const ColliderState& c) {
  return c.body ? ToVec3(c.body->body->getLinearVelocity()) : Vec3(0);
}

}  // namespace

void ContactTracker::Snapshot(PhysicsImpl& sim) {
  listsVersion_ = sim.GetWorld().ComponentListsVersion();
  touches_.clear();
  touchPoints_.clear();
  btDispatcher* dispatcher = sim.Dynamics().getDispatcher();
  int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    // Bullet keeps a manifold while bounding boxes overlap, even when no points touch.
    if (m->getNumContacts() == 0) continue;
    // A compound's points carry the index of the child that touches.
    const btManifoldPoint& first = m->getContactPoint(0);
    ColliderState* c0 = PhysicsImpl::ColliderOf(m->getBody0(), first.m_index0);
    ColliderState* c1 = PhysicsImpl::ColliderOf(m->getBody1(), first.m_index1);
    if (!c0 || !c1 || c0 == c1) continue;
    // Several colliders of one body share its filter: the pair of layers decides here.
    if (!sim.Matrix().Get(c0->layer, c1->layer)) continue;
    uint64_t id0 = c0->id, id1 = c1->id;
    // The lower id becomes side a, so a pair has the same key whichever way Bullet orders it. With
    // id 7 on body 0 and id 3 on body 1, `swap` is true: lo is 3, a is `c1`, and `aIsBody0` is
    // false.
    bool swap = id1 < id0;
    auto begin = static_cast<uint32_t>(touchPoints_.size());
    CopyPoints(*m);
    touches_.push_back({swap ? id1 : id0, swap ? id0 : id1, swap ? c1 : c0, swap ? c0 : c1, begin,
                        static_cast<uint32_t>(touchPoints_.size()), static_cast<uint32_t>(i),
                        !swap});
  }
  // The manifold index breaks ties, since one pair can own several manifolds and `std::sort` does
  // not keep equal elements in order.
  std::sort(touches_.begin(), touches_.end(), [](const Touch& a, const Touch& b) {
    return std::tie(a.lo, a.hi, a.order) < std::tie(b.lo, b.hi, b.order);
  });

  current_.clear();
  events_.clear();
  points_.clear();
  recipients_.clear();
  auto before = [](const Pair& p, uint64_t lo, uint64_t hi) {
    return std::tie(p.lo, p.hi) < std::tie(lo, hi);
  };
  // Solid pairs end silently too. An exit carries no touches, which `AddEvent` accepts because it
  // reads them only for solid pairs.
  auto exit = [&](const Pair& p) {
    // A pair that ended because a collider left the simulation ends without a callback.
    if (!p.trigger) return;
    Collider* a = p.a.Get();
    Collider* b = p.b.Get();
    if (!InSimulation(sim, a, p.serialA) || !InSimulation(sim, b, p.serialB)) return;
    AddEvent(Kind::Exit, p, *PhysicsImpl::StateOf(*a), *PhysicsImpl::StateOf(*b), nullptr, 0);
  };
  size_t previous = 0;
  // Merges two lists sorted by (lo, hi). With previous pairs (1,2), (1,5), (3,4) and current pairs
  // (1,2), (3,4), (3,9), the walk gives stay for (1,2), exit for (1,5), stay for (3,4) and enter
  // for (3,9).
  for (size_t i = 0; i < touches_.size();) {
    size_t end = i + 1;
    while (end < touches_.size() && touches_[end].lo == touches_[i].lo &&
           touches_[end].hi == touches_[i].hi)
      ++end;
    const Touch& t = touches_[i];
    // The pair outlives this snapshot, so it holds references and serials instead of the state
    // pointers in `Touch`. One trigger is enough to make the whole pair a trigger pair.
    Pair pair{t.lo,
              t.hi,
              t.a->self,
              t.b->self,
              t.a->serial,
              t.b->serial,
              t.a->placedTrigger || t.b->placedTrigger};
    while (previous < previous_.size() && before(previous_[previous], t.lo, t.hi))
      exit(previous_[previous++]);
    Kind kind = Kind::Enter;
    if (previous < previous_.size() && previous_[previous].lo == t.lo &&
        previous_[previous].hi == t.hi) {
      // The old pair is consumed even when the serials or trigger flag differ, so a fresh begin
      // arrives without an exit before it.
      const Pair& p = previous_[previous++];
      // Left and came back, or changed between trigger and solid: a fresh begin.
      if (p.serialA == pair.serialA && p.serialB == pair.serialB && p.trigger == pair.trigger)
        kind = Kind::Stay;
    }
    // A resting pile that fell asleep stops reporting its collisions until it wakes.
    bool resting = kind == Kind::Stay && !pair.trigger && !Awake(*t.a) && !Awake(*t.b);
    if (!resting) AddEvent(kind, pair, *t.a, *t.b, &touches_[i], end - i);
    // A resting pair is still remembered although it got no event; without this, waking up would
    // look like a new enter.
    current_.push_back(std::move(pair));
    i = end;
  }
  while (previous < previous_.size()) exit(previous_[previous++]);
  std::swap(previous_, current_);
}

// Stores the point halfway between both surfaces: heights 0.25 and 0.75 give 0.5. The normal stays
// as Bullet has it until `AddEvent` orients it.
void ContactTracker::CopyPoints(const btPersistentManifold& m) {
  for (int k = 0; k < m.getNumContacts(); ++k) {
    const btManifoldPoint& p = m.getContactPoint(k);
    touchPoints_.push_back({{ToVec3((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f),
                             ToVec3(p.m_normalWorldOnB), p.getDistance()},
                            p.getAppliedImpulse()});
  }
}

void ContactTracker::AddRecipients(Recipients& r, const GameObject& object) {
  r.Refresh(object, listsVersion_);
  recipients_.insert(recipients_.end(), r.list.begin(), r.list.end());
}

// The collider's own object comes first, then the body's object if it is a different one, so
// behaviours on a shared object are not listed twice. The side is a half-open index range, which
// stays valid as `recipients_` grows.
ContactTracker::Side ContactTracker::CollectRecipients(ColliderState& c) {
  Side side;
  side.recipientsBegin = static_cast<uint32_t>(recipients_.size());
  AddRecipients(c.recipients, *c.gameObject);
  if (c.body && c.body->gameObject != c.gameObject)
    AddRecipients(c.body->recipients, *c.body->gameObject);
  side.recipientsEnd = static_cast<uint32_t>(recipients_.size());
  return side;
}

void ContactTracker::AddEvent(Kind kind, const Pair& pair, ColliderState& a, ColliderState& b,
                              const Touch* touches, size_t touchCount) {
  Side sideA = CollectRecipients(a);
  Side sideB = CollectRecipients(b);
  // With nobody listening on either side, the event and its points are not stored.
  if (sideA.recipientsBegin == sideA.recipientsEnd &&
      sideB.recipientsBegin == sideB.recipientsEnd) {
    recipients_.resize(sideA.recipientsBegin);
    return;
  }
  Event e;
  e.kind = kind;
  e.trigger = pair.trigger;
  e.a = pair.a;
  e.b = pair.b;
  e.bodyA = a.body ? a.body->self : Ref<Rigidbody>();
  e.bodyB = b.body ? b.body->self : Ref<Rigidbody>();
  e.serialA = pair.serialA;
  e.serialB = pair.serialB;
  e.sideA = sideA;
  e.sideB = sideB;
  if (!pair.trigger) {
    e.pointsBegin = static_cast<uint32_t>(points_.size());
    for (size_t t = 0; t < touchCount; ++t) {
      // Normals are stored pointing towards side a. If a is body 1, (0, 1, 0) becomes (0, -1, 0),
      // and point impulses of 2 and 3 along it sum to (0, -5, 0). Friction impulses are not part
      // of this sum.
      float towardsA = touches[t].aIsBody0 ? 1.0f : -1.0f;
      for (uint32_t k = touches[t].pointsBegin; k < touches[t].pointsEnd; ++k) {
        const TouchPoint& p = touchPoints_[k];
        // Bullet's normal points from body 1 to body 0.
        Vec3 normal = p.point.normal * towardsA;
        points_.push_back({p.point.point, normal, p.point.separation});
        e.impulseOnA += normal * p.impulse;
      }
    }
    e.pointsEnd = static_cast<uint32_t>(points_.size());
    // Copied now so that a callback changing a body's velocity does not alter later reports of the
    // same step.
    e.velocityA = VelocityOf(a);
    e.velocityB = VelocityOf(b);
  }
  events_.push_back(e);
}

void ContactTracker::Dispatch(PhysicsImpl& sim) {
  for (size_t i = 0; i < events_.size(); ++i) {
    Deliver(sim, events_[i], true);
    Deliver(sim, events_[i], false);
  }
}

// Calls the recipients of one side. If either collider has left the simulation, the rest of that
// side is dropped; an inactive or doomed behaviour is merely skipped.
void ContactTracker::Deliver(PhysicsImpl& sim, const Event& e, bool sideA) {
  const Side& side = sideA ? e.sideA : e.sideB;
  if (side.recipientsBegin == side.recipientsEnd) return;
  std::span<const ContactPoint> points(points_.data() + e.pointsBegin, e.pointsEnd - e.pointsBegin);
  // Stored normals suit side a, so side b gets a negated copy. Trigger events have no points to
  // flip.
  if (!sideA && !e.trigger) {
    flipped_.assign(points.begin(), points.end());
    for (ContactPoint& p : flipped_) p.normal = -p.normal;
    points = flipped_;
  }
  for (uint32_t r = side.recipientsBegin; r < side.recipientsEnd; ++r) {
    // Every earlier callback may have destroyed, disabled or moved anything.
    Collider* self = (sideA ? e.a : e.b).Get();
    Collider* other = (sideA ? e.b : e.a).Get();
    if (!InSimulation(sim, self, sideA ? e.serialA : e.serialB) ||
        !InSimulation(sim, other, sideA ? e.serialB : e.serialA))
      return;
    Behaviour* behaviour = recipients_[r].Get();
    if (!behaviour || !behaviour->IsActiveAndEnabled() || behaviour->IsMarkedForDestroy()) continue;
    // Updated before each call so that the log names the callback that threw.
    const char* what = "contact callback";
    try {
      if (e.trigger) {
        switch (e.kind) {
          case Kind::Enter:
            what = "OnTriggerEnter";
            behaviour->OnTriggerEnter(*other);
            break;
          case Kind::Stay:
            what = "OnTriggerStay";
            behaviour->OnTriggerStay(*other);
            break;
          case Kind::Exit:
            what = "OnTriggerExit";
            behaviour->OnTriggerExit(*other);
            break;
        }
        continue;
      }
      Rigidbody* otherBody = (sideA ? e.bodyB : e.bodyA).Get();
      Collision collision;
      // Without a live body on the other side, the report falls back to the other collider's own
      // object.
      collision.gameObject = otherBody ? &otherBody->GetGameObject() : &other->GetGameObject();
      collision.collider = other;
      collision.rigidbody = otherBody;
      collision.thisCollider = self;
      // Other minus self: if a moves at (2, 0, 0) and b is still, a sees (-2, 0, 0) and b sees (2,
      // 0, 0).
      collision.relativeVelocity = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
      collision.impulse = sideA ? e.impulseOnA : -e.impulseOnA;
      collision.contacts = points;
      if (e.kind == Kind::Enter) {
        what = "OnCollisionEnter";
        behaviour->OnCollisionEnter(collision);
      } else if (e.kind == Kind::Stay) {
        what = "OnCollisionStay";
        behaviour->OnCollisionStay(collision);
      }
    } catch (const std::exception& ex) {
      // Runs before logging, so an assertion that must stop the run can escape; other errors are
      // logged and the next recipient is called.
      StopOnAssertion(ex);
      sim.GetWorld().Log().Error(std::string(what) + " of " + behaviour->GetTransform().Path() +
                                 ": " + ex.what());
    }
  }
}

}  // namespace Engine::detail
