/*
 * Forwards a part's physics contacts to the enemy that owns it. The enter callbacks end in
 * `SignalCollision` and the stay callbacks reuse them, so a lasting contact is reported
 * repeatedly. Contacts are dropped while `Parent` is unset or gone.
 */
#include "game/destruction/enemy_part_trigger.hpp"

#include "engine/content/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "game/destruction/destructible_enemy.hpp"

void EnemyPartTrigger::Init(DestructibleEnemy& parent) {
  Parent = &parent;
}

void EnemyPartTrigger::OnCollisionEnter(const Engine::Collision& collision) {
  if (DestructibleEnemy* parent = Parent.Get())
    parent->SignalCollision(GetGameObject(), *collision.gameObject, collision.GetContact(0).point);
}

void EnemyPartTrigger::OnCollisionStay(const Engine::Collision& collision) {
  OnCollisionEnter(collision);
}

// This callback receives only the other collider and no contact points, so the hit point has to be
// computed.
void EnemyPartTrigger::OnTriggerEnter(Engine::Collider& other) {
  if (DestructibleEnemy* parent = Parent.Get())
    parent->SignalCollision(GetGameObject(), other.GetGameObject(),
                            other.ClosestPoint(GetTransform().Position()));
}

void EnemyPartTrigger::OnTriggerStay(Engine::Collider& other) {
  OnTriggerEnter(other);
}

void EnemyPartTrigger::RegisterType() {
  Engine::Register<EnemyPartTrigger>::Component().Base<Engine::Behaviour>().TK_FIELD(
      &EnemyPartTrigger::Parent);
}
