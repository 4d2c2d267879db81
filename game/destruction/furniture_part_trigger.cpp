// Placeholder bodies so the game links; the destruction owner replaces them with the behaviour.
#include "game/destruction/furniture_part_trigger.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "game/destruction/destructible_furniture.hpp"

void FurniturePartTrigger::Init(DestructibleFurniture& parent) {
  Parent = &parent;
}

void FurniturePartTrigger::OnCollisionEnter(const Engine::Collision& /*collision*/) {}
void FurniturePartTrigger::OnCollisionStay(const Engine::Collision& /*collision*/) {}
void FurniturePartTrigger::OnTriggerStay(Engine::Collider& /*other*/) {}

void FurniturePartTrigger::RegisterType() {}
