#include "game/game_types.hpp"

#include "game/flow/game_manager.hpp"

void RegisterFlowTypes() {
  GameManager::RegisterType();
}

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterFlowTypes();
}
