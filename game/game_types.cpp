/*
 * Gathers the per-folder registrations into one call that takes effect once.
 */
#include "game/game_types.hpp"

#include "game/presentation/skinned_mesh_updater.hpp"
#include "game/presentation/sound_manager.hpp"

void RegisterPresentationTypes() {
  SoundManager::RegisterType();
  SkinnedMeshUpdater::RegisterType();
}

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  // Set before the calls, so a nested call returns at once.
  done = true;
  RegisterFlowTypes();
  RegisterPlayerTypes();
  RegisterEnemyTypes();
  RegisterDestructionTypes();
  RegisterCollectableTypes();
  RegisterPresentationTypes();
  RegisterDemoTypes();
}
