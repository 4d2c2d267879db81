#pragma once
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world_system.hpp"
#include "engine/physics/layer_collision_matrix.hpp"
#include "engine/physics/raycast_hit.hpp"

namespace Engine {

class World;
class Collider;
class ContentReport;
namespace detail {
class PhysicsImpl;
}

/// The world's rigid-body simulation (`world.Get<PhysicsWorld>()`), made on first use by a
/// body, a collider or a query. Each fixed step it pushes transforms set by code to the
/// simulation, runs one step of the length World passes, writes dynamic bodies back (parents
/// before children) and then reports contacts from a snapshot, so callbacks may destroy,
/// disable, re-layer, switch kinematic and push bodies freely.
///
/// Contacts: collision begin and stay for pairs where at least one side is a dynamic body;
/// trigger begin, stay and end for pairs with a trigger where at least one side has a body;
/// pairs of static colliders never. Reports go to the Behaviours (active, enabled, not being
/// destroyed) on the collider's object and on its body's object, in the order of the pair's
/// instance ids. A pair whose bodies are all asleep stops its collision stays until one wakes;
/// trigger stays go on.
class PhysicsWorld final : public WorldSystem {
 public:
  /// The default ray length: as far as the ray goes (capped at 100 km).
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// Made by `World::Get`; lives as long as the world, after its objects.
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  /// m/s²; default (0, -9.81, 0).
  Vec3 Gravity() const;
  void SetGravity(Vec3 gravity);

  /// Whether layers a and b collide (symmetric). Changes take effect at the next step.
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;
  /// The whole matrix; setting it takes effect at the next step.
  const LayerCollisionMatrix& CollisionMatrix() const;
  void SetCollisionMatrix(const LayerCollisionMatrix& matrix);
  /// Applies the scene's physics settings ({"ignore": [[a, b], ...]}, see LayerCollisionMatrix);
  /// problems go to `report` with the file and JSON pointer. Returns false on any problem.
  bool ApplyCollisionMatrixJson(const nlohmann::json& settings, ContentReport& report,
                                const std::string& file, const std::string& pointer = "");

  /// Every collider on the layers of `mask` that the ray crosses within `maxDistance`, trigger
  /// colliders included, ordered by distance and then by the collider's instance id. A ray
  /// starting inside a collider does not hit it. A zero direction hits nothing.
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                     LayerMask mask = LayerMask::All());
  /// As above, into `out` (cleared first), to reuse its storage.
  void RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                  std::vector<RaycastHit>& out);
  /// The first hit of `RaycastAll`, if any.
  bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
               LayerMask mask = LayerMask::All());
  /// Every collider on the layers of `mask` touching or inside the sphere, trigger colliders
  /// included, ordered by instance id.
  std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius,
                                           LayerMask mask = LayerMask::All());
  /// As above, into `out` (cleared first).
  void OverlapSphere(Vec3 center, float radius, LayerMask mask, std::vector<Ref<Collider>>& out);

  /// Pushes pending additions and transforms changed by code to the simulation now. Queries do
  /// this themselves; kinematic bodies are placed on their transforms for queries.
  void SyncTransforms();

  /// The path of the first body that went non-finite (and was put back to rest); empty while
  /// none has. A run that must not play on broken physics stops on it.
  const std::string& FirstNonFiniteBody() const;

  /// Bodies and colliders now in the simulation.
  int BodyCount() const;
  int ColliderCount() const;

  /// World calls these in each fixed step: pending changes and moved transforms in, then
  /// one step of `dt` game seconds, the write-back and the contact reports.
  void PrePhysicsStep(int stepIndex, int stepCount) override;
  void PhysicsStep(float dt) override;

  /// The simulation behind the components; engine/physics only.
  detail::PhysicsImpl& Impl() { return *impl_; }

 private:
  std::unique_ptr<detail::PhysicsImpl> impl_;
};

}  // namespace Engine
