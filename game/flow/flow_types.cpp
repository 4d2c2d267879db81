/*
 * Registers the flow components through their own `RegisterType` calls, then the `Entities` enum,
 * which has no such method and is described here.
 */
#include "game/flow/flow_types.hpp"

#include "engine/content/registration.hpp"
#include "game/flow/entities.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level.hpp"
#include "game/flow/level_frame.hpp"
#include "game/flow/level_zone_trigger.hpp"
#include "game/flow/pool_manager.hpp"
#include "game/flow/section.hpp"
#include "game/flow/section_end_level.hpp"

void RegisterFlowTypes() {
  GameManager::RegisterType();
  LevelFrame::RegisterType();
  Level::RegisterType();
  Section::RegisterType();
  SectionEndLevel::RegisterType();
  LevelZoneTrigger::RegisterType();
  PoolManager::RegisterType();
  // Each string is tied to its enumerator by hand, so a new enemy kind needs a pair here as well
  // as in the enum.
  Engine::RegisterEnum<Entities>("Entities", {{"ApproachingEnemy", Entities::ApproachingEnemy},
                                              {"StandingEnemy", Entities::StandingEnemy},
                                              {"ShootingEnemy", Entities::ShootingEnemy}});
}
