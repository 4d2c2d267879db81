/*
 * Makes the destruction components and the DestroyBehavior enum known to the engine's registration
 * in one call, so content can refer to them by name. Most types bring their own RegisterType,
 * which is simply called from here.
 */
#include "game/destruction/destruction_types.hpp"

#include "engine/content/registration.hpp"
#include "game/destruction/destroy_behavior.hpp"
#include "game/destruction/destructible_enemy.hpp"
#include "game/destruction/destructible_entity.hpp"
#include "game/destruction/destructible_furniture.hpp"
#include "game/destruction/destructible_wall.hpp"
#include "game/destruction/enemy_part_trigger.hpp"
#include "game/destruction/explode_on_destructible_destroy.hpp"
#include "game/destruction/furniture_part_trigger.hpp"
#include "game/destruction/killable_enemy.hpp"

void RegisterDestructionTypes() {
  // Content names one flag or gives the sum of several as a number (ExplodeOnHit + ExplodeLater
  // is 3).
  Engine::RegisterEnum<DestroyBehavior>(
      "DestroyBehavior",
      {{"ExplodeOnHit", DestroyBehavior::ExplodeOnHit},
       {"ExplodeLater", DestroyBehavior::ExplodeLater},
       {"ExplodeOnSecondPlayerTouch", DestroyBehavior::ExplodeOnSecondPlayerTouch},
       {"RemainVisible", DestroyBehavior::RemainVisible}});
  // KillableEnemy is an interface without a RegisterType of its own, so it is registered in place.
  Engine::Register<KillableEnemy>::Component().Base<Engine::Behaviour>();
  // The shared base goes in ahead of the furniture and the wall, which name it as their base.
  DestructibleEntity::RegisterType();
  DestructibleEnemy::RegisterType();
  DestructibleFurniture::RegisterType();
  DestructibleWall::RegisterType();
  EnemyPartTrigger::RegisterType();
  FurniturePartTrigger::RegisterType();
  ExplodeOnDestructibleDestroy::RegisterType();
}
