// Placeholder bodies so the game links; the destruction owner replaces them with the behaviour.
#include "game/destruction/destructible_wall.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"

void DestructibleWall::Init() {}
void DestructibleWall::SetWallCollider(bool /*state*/) {}
void DestructibleWall::TriggerEndAction() {}
Engine::Collider* DestructibleWall::HitCollider() const {
  return hitCollider.Get();
}

void DestructibleWall::Awake() {}
void DestructibleWall::OnCollisionEnter(const Engine::Collision& /*collision*/) {}

void DestructibleWall::RegisterType() {}
