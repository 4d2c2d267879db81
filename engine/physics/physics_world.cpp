/*
 * Forwards the world's physics interface to the PhysicsImpl it owns, where the simulation and its
 * lists live. The only state here is that pointer, so the public header does not depend on Bullet.
 * Changes to layer collisions reach the simulation as whole matrices, and the query overloads that
 * return a vector fill a local one through the same call as those taking `out`.
 */
#include "engine/physics/physics_world.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/physics_impl.hpp"

namespace Engine {

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<detail::PhysicsImpl>(world)) {}
// Defined here and not in the header because destroying the unique_ptr needs the complete
// PhysicsImpl, which the header only declares.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::Gravity() const {
  return impl_->Gravity();
}
void PhysicsWorld::SetGravity(Vec3 gravity) {
  impl_->SetGravity(gravity);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  // Edits a copy and hands it back whole, so that SetMatrix sees the change; the matrix inside is
  // only readable from here. Layers outside 0-31 leave the copy as it was.
  LayerCollisionMatrix m = impl_->Matrix();
  m.Set(a, b, collide);
  impl_->SetMatrix(m);
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
  return impl_->Matrix().Get(a, b);
}
const LayerCollisionMatrix& PhysicsWorld::CollisionMatrix() const {
  return impl_->Matrix();
}
void PhysicsWorld::SetCollisionMatrix(const LayerCollisionMatrix& matrix) {
  impl_->SetMatrix(matrix);
}

bool PhysicsWorld::ApplyCollisionMatrixJson(const nlohmann::json& settings, ContentReport& report,
                                            const std::string& file, const std::string& pointer) {
  // Starts from a matrix where every pair collides, so settings replace the former matrix and do
  // not add to it: if 3 and 4 were ignored and the settings list only [1, 2], then 3 and 4 collide
  // again. It is applied even when `ok` is false, with the entries that were valid.
  LayerCollisionMatrix m;
  bool ok = m.ReadJson(settings, report, file, pointer);
  impl_->SetMatrix(m);
  return ok;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 LayerMask mask) {
  std::vector<RaycastHit> out;
  impl_->RaycastAll(origin, direction, maxDistance, mask, out);
  return out;
}

void PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                              std::vector<RaycastHit>& out) {
  impl_->RaycastAll(origin, direction, maxDistance, mask, out);
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask) {
  return impl_->Raycast(origin, direction, maxDistance, mask, hit);
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask mask) {
  std::vector<Ref<Collider>> out;
  impl_->OverlapSphere(center, radius, mask, out);
  return out;
}

void PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                 std::vector<Ref<Collider>>& out) {
  impl_->OverlapSphere(center, radius, mask, out);
}

void PhysicsWorld::SyncTransforms() {
  impl_->SyncForQuery();
}

const std::string& PhysicsWorld::FirstNonFiniteBody() const {
  return impl_->FirstNonFiniteBody();
}

int PhysicsWorld::BodyCount() const {
  return static_cast<int>(impl_->Bodies().size());
}
int PhysicsWorld::ColliderCount() const {
  return static_cast<int>(impl_->Colliders().size());
}

void PhysicsWorld::PrePhysicsStep(int stepIndex, int stepCount) {
  impl_->PreStep(stepIndex, stepCount);
}
void PhysicsWorld::PhysicsStep(float dt) {
  impl_->Step(dt);
}

}  // namespace Engine
