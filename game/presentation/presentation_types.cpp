/*
 * Gathers the registrations of the presentation classes in one call by running each class's own
 * `RegisterType`; a new class that content should name needs its call added here.
 */
#include "game/presentation/presentation_types.hpp"

#include "game/presentation/coin_counter.hpp"
#include "game/presentation/health_display.hpp"
#include "game/presentation/impact_burst.hpp"
#include "game/presentation/level_goal_display.hpp"
#include "game/presentation/skinned_mesh_updater.hpp"
#include "game/presentation/sound_toggle.hpp"

void RegisterPresentationTypes() {
  SkinnedMeshUpdater::RegisterType();
  LevelGoalDisplay::RegisterType();
  HealthDisplay::RegisterType();
  ImpactBurst::RegisterType();
  SoundToggle::RegisterType();
  CoinCounter::RegisterType();
}
