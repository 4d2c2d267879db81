// Placeholder bodies so the game links; the destruction owner replaces them with the behaviour.
#include "game/destruction/destructible_enemy.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/renderer.hpp"
#include "game/enemies/enemy_controller.hpp"

void DestructibleEnemy::Init() {}
void DestructibleEnemy::ExecuteInitialHit(Engine::Vec3 /*point*/) {}
void DestructibleEnemy::SetRagdoll(bool /*isActive*/, bool /*force*/) {}
void DestructibleEnemy::SetLayerRecursively(Engine::GameObject& /*go*/, int /*layerNumber*/) {}

void DestructibleEnemy::Awake() {}
void DestructibleEnemy::ExecuteSecondaryHit(Engine::Vec3 /*point*/, float /*multiplier*/) {}
void DestructibleEnemy::DestroySelf(bool /*fromPlayer*/, RigidbodyAction /*onRigidBody*/) {}

void DestructibleEnemy::RegisterType() {}
