/*
 * Forwards a furniture part's physics contacts to the owning furniture, passing the part, the
 * other object and a contact point. Init has to run first, because the handlers do nothing while
 * Parent is unset or gone.
 */
#include "game/destruction/furniture_part_trigger.hpp"

#include "engine/content/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "game/destruction/destructible_furniture.hpp"

void FurniturePartTrigger::Init(DestructibleFurniture& parent) {
  Parent = &parent;
}

void FurniturePartTrigger::OnCollisionEnter(const Engine::Collision& collision) {
  if (DestructibleFurniture* parent = Parent.Get())
    parent->SignalCollision(GetGameObject(), *collision.gameObject, collision.GetContact(0).point);
}

void FurniturePartTrigger::OnCollisionStay(const Engine::Collision& collision) {
  OnCollisionEnter(collision);
}

void FurniturePartTrigger::OnTriggerStay(Engine::Collider& other) {
  if (disabled) return;
  // A trigger contact carries no contact points, so the other collider's closest point to this
  // part is used.
  if (DestructibleFurniture* parent = Parent.Get())
    disabled = parent->SignalCollision(GetGameObject(), other.GetGameObject(),
                                       other.ClosestPoint(GetTransform().Position()));
}

void FurniturePartTrigger::RegisterType() {
  Engine::Register<FurniturePartTrigger>::Component().Base<Engine::Behaviour>().TK_FIELD(
      &FurniturePartTrigger::Parent);
}
