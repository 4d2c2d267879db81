// Placeholder bodies so the game links; the destruction owner replaces them with the behaviour.
#include "game/destruction/enemy_part_trigger.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "game/destruction/destructible_enemy.hpp"

void EnemyPartTrigger::Init(DestructibleEnemy& parent) {
  Parent = &parent;
}

void EnemyPartTrigger::OnCollisionEnter(const Engine::Collision& /*collision*/) {}
void EnemyPartTrigger::OnCollisionStay(const Engine::Collision& /*collision*/) {}
void EnemyPartTrigger::OnTriggerEnter(Engine::Collider& /*other*/) {}
void EnemyPartTrigger::OnTriggerStay(Engine::Collider& /*other*/) {}

void EnemyPartTrigger::RegisterType() {}
