#include "game/game_types.hpp"

#include "game/flow/game_manager.hpp"
#include "game/presentation/skinned_mesh_updater.hpp"
#include "game/presentation/sound_manager.hpp"

void RegisterFlowTypes() {
  GameManager::RegisterType();
}

void RegisterPresentationTypes() {
  SoundManager::RegisterType();
  SkinnedMeshUpdater::RegisterType();
}

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterFlowTypes();
  RegisterPresentationTypes();
  RegisterDemoTypes();
}
