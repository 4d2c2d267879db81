/*
 * Registers the game's content types folder by folder, once per process however often it is
 * called.
 */
#include "game/game_types.hpp"

#include "game/collectables/collectables_types.hpp"
#include "game/demo/demo_types.hpp"
#include "game/destruction/destruction_types.hpp"
#include "game/enemies/enemies_types.hpp"
#include "game/flow/flow_types.hpp"
#include "game/player/player_types.hpp"
#include "game/presentation/presentation_types.hpp"
#include "game/sound/sound_types.hpp"

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  // Set before the registrations, so a call made from inside one of them returns at once.
  done = true;
  RegisterFlowTypes();
  RegisterPlayerTypes();
  RegisterEnemyTypes();
  RegisterDestructionTypes();
  RegisterCollectableTypes();
  RegisterSoundTypes();
  RegisterPresentationTypes();
  RegisterDemoTypes();
}
