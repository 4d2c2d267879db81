#include "game/destruction/destructible_enemy.hpp"
#include "game/destruction/destructible_entity.hpp"
#include "game/destruction/destructible_furniture.hpp"
#include "game/destruction/destructible_wall.hpp"
#include "game/destruction/enemy_part_trigger.hpp"
#include "game/destruction/explode_on_destructible_destroy.hpp"
#include "game/destruction/furniture_part_trigger.hpp"
#include "game/game_types.hpp"

void RegisterDestructionTypes() {
  DestructibleEntity::RegisterType();
  DestructibleEnemy::RegisterType();
  DestructibleFurniture::RegisterType();
  DestructibleWall::RegisterType();
  EnemyPartTrigger::RegisterType();
  FurniturePartTrigger::RegisterType();
  ExplodeOnDestructibleDestroy::RegisterType();
}
