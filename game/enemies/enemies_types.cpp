/*
 * Registers the enemy components by calling each class's own `RegisterType`, so a new component
 * type here needs its call added too.
 */
#include "game/enemies/enemies_types.hpp"

#include "game/enemies/boss_combat.hpp"
#include "game/enemies/bullet_controller.hpp"
#include "game/enemies/enemy_approach.hpp"
#include "game/enemies/enemy_combat.hpp"
#include "game/enemies/enemy_controller.hpp"

void RegisterEnemyTypes() {
  EnemyController::RegisterType();
  EnemyApproach::RegisterType();
  EnemyCombat::RegisterType();
  BossCombat::RegisterType();
  BulletController::RegisterType();
}
