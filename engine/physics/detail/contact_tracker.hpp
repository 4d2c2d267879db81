#pragma once
// Private to engine/physics: contact begin/stay/end from the manifolds of each step.
#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/collision.hpp"

class btPersistentManifold;

namespace Engine::detail {

class PhysicsImpl;
struct ColliderState;
struct Recipients;

/// Diffs, step by step, the collider pairs whose manifolds hold points, keyed by the
/// colliders' instance ids (a pointer of a removed body is gone by the next step), and
/// reports from a snapshot so that callbacks may change anything.
class ContactTracker {
 public:
  /// After a step: records the touching pairs and the events to report.
  void Snapshot(PhysicsImpl& sim);
  /// Calls the Behaviours of the snapshot's events, checking every reference first.
  void Dispatch(PhysicsImpl& sim);
  /// Touching pairs of the latest step.
  size_t PairCount() const { return previous_.size(); }

 private:
  enum class Kind : uint8_t { Enter, Stay, Exit };
  struct Touch {
    uint64_t lo, hi;
    ColliderState* a;  ///< The collider with id `lo`.
    ColliderState* b;
    uint32_t pointsBegin, pointsEnd;  ///< Its manifold's points in `touchPoints_`.
    uint32_t order;
    bool aIsBody0;
  };
  /// A manifold point as Bullet has it (the normal towards body 0), copied in the pass over
  /// the manifolds: read again after the sort, a big pile's manifolds would each be a cache
  /// miss.
  struct TouchPoint {
    ContactPoint point;
    float impulse;
  };
  struct Pair {
    uint64_t lo, hi;
    Ref<Collider> a, b;
    uint32_t serialA, serialB;
    bool trigger;
  };
  struct Side {
    uint32_t recipientsBegin = 0, recipientsEnd = 0;
  };
  struct Event {
    Kind kind;
    bool trigger;
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    uint32_t serialA, serialB;
    uint32_t pointsBegin = 0, pointsEnd = 0;
    Side sideA, sideB;
    Vec3 velocityA{0}, velocityB{0};
    Vec3 impulseOnA{0};
  };

  void AddEvent(Kind kind, const Pair& pair, ColliderState& a, ColliderState& b,
                const Touch* touches, size_t touchCount);
  void CopyPoints(const btPersistentManifold& m);
  Side CollectRecipients(ColliderState& c);
  void AddRecipients(Recipients& r, const GameObject& object);
  void Deliver(PhysicsImpl& sim, const Event& e, bool sideA);

  std::vector<Touch> touches_;
  std::vector<TouchPoint> touchPoints_;
  std::vector<Pair> previous_, current_;
  std::vector<Event> events_;
  std::vector<ContactPoint> points_;  ///< Normals towards the event's `a`.
  std::vector<ContactPoint> flipped_;
  std::vector<Ref<Behaviour>> recipients_;
  uint64_t listsVersion_ = 0;  ///< The world's, read at the snapshot (no callback runs in it).
};

}  // namespace Engine::detail
