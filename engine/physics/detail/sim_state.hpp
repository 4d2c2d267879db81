#pragma once
// Private to engine/physics: what each component keeps in the Bullet simulation.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/detail/shape_geometry.hpp"

namespace Engine {
class Collider;
class Rigidbody;
class ConeTwistJoint;
}  // namespace Engine

namespace Engine::detail {

class PhysicsImpl;
struct BodyState;

/// Inertia per kilogram of a body without colliders.
inline constexpr float kEmptyInertia = 0.1f;
struct ColliderState;
struct JointState;

/// The user pointer of every Bullet object we add: what it is, for filtering and contacts.
struct SimTag {
  BodyState* body = nullptr;          ///< The body it is, or the body its collider belongs to.
  ColliderState* collider = nullptr;  ///< Set for a collider's own object.
  bool isBody = false;
  bool dynamic = false;
  bool trigger = false;
};

/// The Behaviours of one object, re-read only when its component list changed.
struct Recipients {
  std::vector<Ref<Behaviour>> list;
  size_t count = ~size_t{0};
  uint64_t lastId = 0;
  uint64_t version = ~uint64_t{0};  ///< The world's component lists version when last read.
  void Refresh(const GameObject& object, uint64_t listsVersion);
};

/// Aligned to a cache line: the contacts of every step read the fields up to `body` of each
/// touching collider, which then come in one line of memory (a big pile's colliders do not
/// stay in the cache from one step to the next).
struct alignas(64) ColliderState final : TransformWatcher {
  explicit ColliderState(Collider& c);
  ~ColliderState();
  void TransformMoved() override;
  ColliderState(const ColliderState&) = delete;
  ColliderState& operator=(const ColliderState&) = delete;

  Collider& component;
  uint64_t id;         ///< The component's instance id.
  Ref<Collider> self;  ///< The component.
  int layer = 0;
  uint32_t serial = 0;  ///< Grows each time it enters the simulation.
  bool placedTrigger = false;
  BodyState* body = nullptr;  ///< The body it belongs to.
  Transform* transform;       ///< The component's, kept at hand for the per-step loops.
  GameObject* gameObject;
  PhysicsImpl* sim = nullptr;  ///< Set while in the simulation.
  SimTag tag;                  ///< For the own object.
  ShapeGeometry geometry;
  Vec3 scale{1};
  std::unique_ptr<btCollisionShape> shape;
  /// Its own Bullet object: a static collider, or a trigger (synced to its body each step).
  std::unique_ptr<btCollisionObject> object;
  int child = -1;      ///< Index among the body's solids (its compound child).
  Frame local;         ///< Shape centre in its body's transform frame.
  uint64_t stamp = 0;  ///< Its transform's change stamp, as last synced.
  size_t index = 0;    ///< In PhysicsImpl's collider list.
  /// Its transform's parent when placed: compared only, never followed.
  const Transform* placedParent = nullptr;
  bool queued = false;
  bool reattach = false;
  bool shapeDirty = false;
  bool woken = false;     ///< A static object kept awake because it moved...
  uint64_t wakeStep = 0;  ///< ...until this step.
  bool warnedNonFinite = false;
  int movedAt = -1;  ///< In the list of colliders a query sync looks at, or -1.
  Recipients recipients;
};

/// Aligned to a cache line, with what the contacts and the write-back of every step read of
/// each body in the first two lines.
struct alignas(64) BodyState final : TransformWatcher {
  explicit BodyState(Rigidbody& r);
  ~BodyState();
  void TransformMoved() override;
  BodyState(const BodyState&) = delete;
  BodyState& operator=(const BodyState&) = delete;

  SimTag tag;
  std::unique_ptr<btRigidBody> body;
  Transform* transform;
  std::vector<ColliderState*> solids;  ///< In compound child order.
  Rigidbody& component;
  Ref<Rigidbody> self;  ///< The component.
  GameObject* gameObject;
  PhysicsImpl* sim = nullptr;
  btEmptyShape empty;
  std::unique_ptr<btCompoundShape> compound;
  int offsetSolids = 0;                  ///< Solids on other objects than the body's.
  std::vector<ColliderState*> triggers;  ///< Own objects synced to this body.
  std::vector<JointState*> joints;
  Vec3 com{0};  ///< Centre of mass in the body's transform frame.
  Vec3 inertia{1};
  uint64_t stamp = 0;      ///< Its transform's change stamp, as last synced.
  uint64_t snapStamp = 0;  ///< Stamp a kinematic body was last placed on for queries.
  bool reached = true;     ///< A kinematic body's last step ended on its target.
  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  bool kinematicMoved = false;  ///< Moved by Move* while kinematic: write the transform back.
  Vec3 movePosition{0};
  Quat moveRotation{kIdentity};
  bool queued = false;
  bool shapeDirty = false;
  bool filterDirty = false;
  bool nanReported = false;
  bool warnedNonFinite = false;
  size_t index = 0;
  int depth = 0;
  int movedAt = -1;      ///< In the list of bodies a query sync looks at, or -1.
  int nonStaticAt = -1;  ///< In Bullet's list of moving bodies, or -1.
  Recipients recipients;
};

struct JointState {
  explicit JointState(ConeTwistJoint& j) : component(j) {}
  ~JointState();
  JointState(const JointState&) = delete;
  JointState& operator=(const JointState&) = delete;

  ConeTwistJoint& component;
  PhysicsImpl* sim = nullptr;  ///< Set while it wants to be in the simulation.
  std::unique_ptr<btConeTwistConstraint> constraint;
  BodyState* a = nullptr;
  BodyState* b = nullptr;
  bool waiting = false;
  bool warned = false;
};

}  // namespace Engine::detail
