// Placeholder bodies so the game links; the destruction owner replaces them with the behaviour.
#include "game/destruction/destructible_furniture.hpp"

#include "game/destruction/destructible_enemy.hpp"

void DestructibleFurniture::Init() {}
void DestructibleFurniture::ExecuteInitialHit(Engine::Vec3 /*point*/) {}

void DestructibleFurniture::Awake() {}
void DestructibleFurniture::ExecuteSecondaryHit(Engine::Vec3 /*point*/, float /*multiplier*/) {}
void DestructibleFurniture::DestroySelf(bool /*fromPlayer*/, RigidbodyAction /*onRigidBody*/) {}

void DestructibleFurniture::RegisterType() {}
