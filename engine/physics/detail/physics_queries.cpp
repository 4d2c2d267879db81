/*
 * Answers ray and sphere-overlap queries against the Bullet world. Each query rejects unusable
 * arguments, runs SyncForQuery so that Bullet's objects match the transforms, lets a collector
 * gather hits or candidates, and orders them with instance ids as the tie-break or key, so
 * Bullet's traversal order does not show in the result. The working lists are members reused
 * between calls, so a query must not begin while another on the same PhysicsImpl still reads them.
 */
#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/rigidbody.hpp"

namespace Engine::detail {

namespace {

// Caps the ray so that an infinite maxDistance still gives a finite end point.
constexpr float kLongestRay = 1e5f;

using RayHit = PhysicsImpl::RayHit;

/// Every collider along the ray whose object's layer (read now, not at the last step) is in
/// the mask. Bullet reports a compound once per child, with the child's index.
class RayCollector final : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(LayerMask mask, std::vector<RayHit>& hits) : mask_(mask), hits_(hits) {}
  /// Before the narrow phase: an object none of whose colliders is in the mask is skipped.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* tag = static_cast<const SimTag*>(object->getUserPointer());
    // An untagged object passes here; addSingleResult drops its hit if ColliderOf finds no
    // collider.
    if (!tag) return true;
    if (tag->collider) return mask_.Contains(tag->collider->gameObject->Layer());
    if (!tag->isBody) return true;
    // One matching solid lets the whole body through, so addSingleResult has to check the layer
    // again for the child actually hit.
    for (const ColliderState* s : tag->body->solids)
      if (mask_.Contains(s->gameObject->Layer())) return true;
    return false;
  }
  // Returns the closest fraction unchanged, so Bullet does not shorten the ray and goes on to
  // report farther hits as well.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderState* c = PhysicsImpl::ColliderOf(r.m_collisionObject, child);
    if (!c || !mask_.Contains(c->gameObject->Layer())) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
    hits_.push_back({r.m_hitFraction, c, Normalize(ToVec3(normal))});
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;
  }

 private:
  LayerMask mask_;
  std::vector<RayHit>& hits_;
};

class AabbCollector final : public btBroadphaseAabbCallback {
 public:
  explicit AabbCollector(std::vector<const btCollisionObject*>& out) : out_(out) {}
  bool process(const btBroadphaseProxy* proxy) override {
    out_.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }

 private:
  std::vector<const btCollisionObject*>& out_;
};

// Fractions can tie, for example where two colliders share a face; the id then decides, since
// std::sort keeps no order among equals.
bool RayHitBefore(const RayHit& a, const RayHit& b) {
  if (a.fraction != b.fraction) return a.fraction < b.fraction;
  return a.collider->component.InstanceId() < b.collider->component.InstanceId();
}

// Needs the unit direction and clamped length the ray was cast with: fraction 0.25 of a 40-unit
// ray gives distance 10.
RaycastHit MakeHit(const RayHit& h, Vec3 origin, Vec3 direction, float length) {
  RaycastHit hit;
  hit.distance = h.fraction * length;
  hit.point = origin + direction * hit.distance;
  hit.normal = h.normal;
  hit.collider = &h.collider->component;
  if (h.collider->body) hit.rigidbody = &h.collider->body->component;
  return hit;
}

bool RayArguments(Vec3 origin, Vec3& direction, float maxDistance, float& length) {
  float norm = glm::length(direction);
  // The negated comparisons make NaN fail too; on failure direction and length stay untouched.
  if (!(norm > 1e-6f) || !(maxDistance > 0) || !IsFinite(origin) || !IsFinite(direction))
    return false;
  direction /= norm;
  length = std::min(maxDistance, kLongestRay);
  return true;
}

}  // namespace

void PhysicsImpl::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                             std::vector<RaycastHit>& out) {
  // Cleared before the checks, so bad arguments give an empty list and not the previous results.
  out.clear();
  float length = 0;
  if (!RayArguments(origin, direction, maxDistance, length)) return;
  SyncForQuery();
  std::vector<RayHit>& hits = rayHits_;
  hits.clear();
  RayCollector collector(mask, hits);
  dynamics_.rayTest(ToBt(origin), ToBt(origin + direction * length), collector);
  std::sort(hits.begin(), hits.end(), RayHitBefore);
  out.reserve(hits.size());
  for (const RayHit& h : hits) out.push_back(MakeHit(h, origin, direction, length));
}

// Gathers hits as RaycastAll does and takes the smallest under the same ordering, so both agree on
// the first one. On failure hit is left as it was.
bool PhysicsImpl::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                          RaycastHit& hit) {
  float length = 0;
  if (!RayArguments(origin, direction, maxDistance, length)) return false;
  SyncForQuery();
  std::vector<RayHit>& hits = rayHits_;
  hits.clear();
  RayCollector collector(mask, hits);
  dynamics_.rayTest(ToBt(origin), ToBt(origin + direction * length), collector);
  if (hits.empty()) return false;
  hit =
      MakeHit(*std::min_element(hits.begin(), hits.end(), RayHitBefore), origin, direction, length);
  return true;
}

void PhysicsImpl::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                std::vector<Ref<Collider>>& out) {
  out.clear();
  // Radius zero is valid and tests a single point; infinity passes the first comparison and needs
  // isfinite.
  if (!(radius >= 0) || !IsFinite(center) || !std::isfinite(radius)) return;
  SyncForQuery();
  // The broadphase boxes first, then an exact test per shape: much cheaper than a contact
  // test with a temporary sphere in a dense pile.
  std::vector<const btCollisionObject*>& candidates = candidates_;
  std::vector<ColliderState*>& found = found_;
  candidates.clear();
  found.clear();
  AabbCollector collector(candidates);
  broadphase_.aabbTest(ToBt(center - Vec3(radius)), ToBt(center + Vec3(radius)), collector);
  btVector3 c = ToBt(center);
  float r2 = radius * radius;
  // Works in the shape's own frame; a centre inside the shape gives distance 0. For a sphere
  // collider of radius 0.5 centred 2 away, a query radius of 1.5 compares 2.25 <= 2.25, so
  // touching counts.
  auto test = [&](ColliderState* s, const btTransform& frame) {
    if (!mask.Contains(s->gameObject->Layer())) return;
    Vec3 local = ToVec3(frame.invXform(c));
    Vec3 d = ClosestPointLocal(s->geometry, local) - local;
    if (glm::dot(d, d) <= r2) found.push_back(s);
  };
  for (const btCollisionObject* object : candidates) {
    const auto* tag = static_cast<const SimTag*>(object->getUserPointer());
    if (!tag) continue;
    if (tag->collider) {
      test(tag->collider, object->getWorldTransform());
    } else if (tag->isBody) {
      const BodyState& b = *tag->body;
      for (ColliderState* s : b.solids) {
        // Child transforms are relative to the centre of mass, where the body's object sits, so
        // the product is the collider's world pose.
        if (b.compound && s->child >= 0 && s->child < b.compound->getNumChildShapes())
          test(s, object->getWorldTransform() * b.compound->getChildTransform(s->child));
        else
          test(s, object->getWorldTransform());
      }
    }
  }
  // Besides fixing the output order, this brings repeated pointers together, which std::unique
  // needs.
  std::sort(found.begin(), found.end(), [](const ColliderState* a, const ColliderState* b) {
    return a->component.InstanceId() < b->component.InstanceId();
  });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  out.reserve(found.size());
  for (ColliderState* c : found) out.emplace_back(&c->component);
}

}  // namespace Engine::detail
