// Placeholder bodies so the game links; the destruction owner replaces them with the behaviour.
#include "game/destruction/destructible_entity.hpp"

#include "engine/core/asset.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/rigidbody.hpp"

void DestructibleEntity::Init() {}
bool DestructibleEntity::SignalCollision(Engine::GameObject& /*part*/,
                                         Engine::GameObject& /*otherGo*/, Engine::Vec3 /*point*/) {
  return false;
}
void DestructibleEntity::ExecuteInitialHit(Engine::Vec3 /*point*/) {}
void DestructibleEntity::ExecuteExternalHit(Engine::Vec3 /*center*/, float /*radialForce*/,
                                            float /*upwardsForce*/, float /*influenceRadius*/) {}

void DestructibleEntity::ExecuteSecondaryHit(Engine::Vec3 /*point*/, float /*multiplier*/) {}
void DestructibleEntity::DestroySelf(bool /*fromPlayer*/, RigidbodyAction /*onRigidBody*/) {}
void DestructibleEntity::OnPartHit(Engine::GameObject& /*part*/, float /*delay*/) {}

void DestructibleEntity::RemovePartGraphics(Engine::GameObject& /*part*/) {}
void DestructibleEntity::CheckSetupPool() {}
void DestructibleEntity::OnPartSecondCollidedPlayer(Engine::GameObject& /*part*/) {}

void DestructibleEntity::RegisterType() {}
