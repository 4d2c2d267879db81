#pragma once
// Private to engine/physics: the Bullet world behind PhysicsWorld and the components.
#include <btBulletDynamicsCommon.h>

#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/physics/detail/contact_tracker.hpp"
#include "engine/physics/detail/sim_state.hpp"
#include "engine/physics/layer_collision_matrix.hpp"
#include "engine/physics/raycast_hit.hpp"

namespace Engine {
class World;
class Transform;
}  // namespace Engine

namespace Engine::detail {

/// Broadphase pair rule: layers by the matrix, never two parts of one body, and only pairs
/// with a dynamic body or with a trigger and a body (static-only pairs never).
class PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

/// Bullet's pair cache with its scans for one proxy's pairs done in one tight pass each, in
/// the same order as its own (the simulation stays bit for bit the same).
class PairCache final : public btHashedOverlappingPairCache {
 public:
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                             btDispatcher* dispatcher) override;
};

/// The pose of a transform without its scale.
Frame TransformFrame(const Transform& t);
/// Where a collider's shape sits according to its transform.
Frame ColliderFrame(const ColliderState& c);

class PhysicsImpl {
 public:
  explicit PhysicsImpl(World& world);
  ~PhysicsImpl();
  PhysicsImpl(const PhysicsImpl&) = delete;
  PhysicsImpl& operator=(const PhysicsImpl&) = delete;

  World& GetWorld() const { return world_; }
  btDiscreteDynamicsWorld& Dynamics() { return dynamics_; }
  const LayerCollisionMatrix& Matrix() const { return matrix_; }
  void SetMatrix(const LayerCollisionMatrix& matrix);
  Vec3 Gravity() const { return gravity_; }
  void SetGravity(Vec3 gravity);
  const std::vector<BodyState*>& Bodies() const { return bodies_; }
  /// See `PhysicsWorld::FirstNonFiniteBody`.
  const std::string& FirstNonFiniteBody() const { return firstNonFiniteBody_; }
  const std::vector<ColliderState*>& Colliders() const { return colliders_; }
  float StepLength() const { return stepLength_; }

  // Component hooks.
  void ColliderEnabled(Collider& c);
  void ColliderLeaves(ColliderState& c);
  void ColliderChanged(ColliderState& c, bool placement);
  void BodyEnabled(Rigidbody& r);
  void BodyLeaves(BodyState& b);
  void BodyKinematicChanged(BodyState& b);
  /// Mass, gravity, drag and locks of the component onto its Bullet body.
  void ApplyBodySettings(BodyState& b);
  /// Teleports a body in the simulation onto its transform.
  void PlaceBodyOnTransform(BodyState& b);
  void JointEnabled(ConeTwistJoint& j);
  void JointLeaves(JointState& j);
  void JointChanged(JointState& j);

  /// Brings pending additions and changes into the simulation.
  void Flush();
  /// Flush, then transforms changed by code onto the simulation, for a query.
  void SyncForQuery();
  /// Puts a collider or body on the lists the next query sync looks at.
  void NoteForQuery(ColliderState& c);
  void NoteForQuery(BodyState& b);
  void PreStep(int stepIndex, int stepCount);
  void Step(float dt);

  /// The body's transform frame as the simulation has it (its centre of mass taken off).
  static Frame BodyFrame(const BodyState& b);
  /// A collider's shape frame as the simulation has it.
  static Frame SimFrame(const ColliderState& c);
  /// The collider a Bullet object stands for; `child` is the compound child index or -1.
  static ColliderState* ColliderOf(const btCollisionObject* object, int child);
  static ColliderState* StateOf(const Collider& c);
  static BodyState* StateOf(const Rigidbody& r);

  void RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                  std::vector<RaycastHit>& out);
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RaycastHit& hit);
  void OverlapSphere(Vec3 center, float radius, LayerMask mask, std::vector<Ref<Collider>>& out);

  ContactTracker& Contacts() { return contacts_; }

  /// One collider crossed by a ray, as the queries collect them.
  struct RayHit {
    float fraction;
    ColliderState* collider;
    Vec3 normal;
  };

 private:
  void EnterBody(BodyState& b);
  void EnterCollider(ColliderState& c);
  void Place(ColliderState& c, BodyState* body);
  void Detach(ColliderState& c);
  void Reattach(ColliderState& c);
  void RebuildShape(ColliderState& c);
  void RebuildBody(BodyState& b);
  void MarkBodyDirty(BodyState& b);
  void MarkReattach(ColliderState& c);
  void RefreshFilter(ColliderState& c);
  void RefreshBodyFilter(BodyState& b);
  void ReAddBody(BodyState& b);
  void UpdateDamping(BodyState& b);
  BodyState* FindBody(const ColliderState& c) const;
  void TryBuildJoint(JointState& j);
  void RemoveJoint(JointState& j);
  void WaitJoint(JointState& j);
  void BuildWaitingJoints();

  void SyncColliders(bool forStep);
  void SyncCollider(ColliderState& c, bool forStep);
  void ForgetForQuery(ColliderState& c);
  void ForgetForQuery(BodyState& b);
  void ClearColliderNotes();
  void ClearBodyNotes();
  void SyncBodyForStep(BodyState& b, int stepIndex, int stepCount);
  void SyncBodyForQuery(BodyState& b);
  void SyncTriggers();
  void SyncTriggersOf(BodyState& b);
  /// Keeps the list of bodies with triggers in step with `b.triggers`.
  void TriggersChanged(BodyState& b);
  void ColliderMoved(ColliderState& c);
  bool TeleportIfMoved(BodyState& b);
  /// Puts a body with a non-finite state back to rest; true when it had to.
  bool Guard(BodyState& b);
  void WriteBack();
  void SortWritebackOrder();
  void WakeStatic(ColliderState& c);
  void RebuildShapeNow(ColliderState& c);
  void BuildShape(ColliderState& c);
  void SetObjectPose(ColliderState& c, const Frame& pose);
  void AddToWorld(BodyState& b);
  void KeepAwakeAsItsKind(BodyState& b);
  void BecomeDynamicInPlace(BodyState& b);
  void AddPairsNowWanted(btBroadphaseProxy& handle);
  void RebalanceAfterGrowth();
  void RemoveFromWorld(BodyState& b);
  std::pair<int, int> BodyFilter(const BodyState& b) const;

  World& world_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  PairCache pairCache_;
  btDbvtBroadphase broadphase_{&pairCache_};
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld dynamics_;
  PairFilter filter_;
  LayerCollisionMatrix matrix_;
  Vec3 gravity_{0, -9.81f, 0};
  float stepLength_;

  std::vector<BodyState*> bodies_;
  std::vector<ColliderState*> colliders_;
  std::vector<Ref<Rigidbody>> pendingBodies_;
  std::vector<Ref<Collider>> pendingColliders_;
  std::vector<ColliderState*> reattach_;
  std::vector<ColliderState*> dirtyShapes_;
  std::vector<BodyState*> dirtyBodies_;
  std::vector<JointState*> waitingJoints_;
  std::vector<std::unique_ptr<btCollisionShape>> retiredShapes_;
  std::vector<ColliderState*> wokenStatics_;
  std::vector<BodyState*> writebackOrder_;
  bool orderDirty_ = true;
  bool jointsDirty_ = false;
  int leavesAtRebalance_ = 0;
  bool filtersDirty_ = false;
  bool querySyncNeeded_ = true;
  uint64_t syncedStamp_ = 0;
  uint64_t stepsDone_ = 0;
  std::string firstNonFiniteBody_;
  // What moved or may stand off its transform since the last sync (nulls for ones that left).
  std::vector<ColliderState*> queryColliders_;
  std::vector<BodyState*> queryBodies_;
  std::vector<ColliderState*> syncColliders_;  // the lists being worked through
  std::vector<BodyState*> syncBodies_;
  std::vector<BodyState*> triggerBodies_;  ///< Bodies with triggers, in bodies_ order when sorted.
  bool triggerOrderDirty_ = false;
  ContactTracker contacts_;
  // Reused by the queries, which never call out while they run.
  std::vector<RayHit> rayHits_;
  std::vector<const btCollisionObject*> candidates_;
  std::vector<ColliderState*> found_;
};

}  // namespace Engine::detail
