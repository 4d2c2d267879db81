#include "engine/engine_types.hpp"
#include "framework/framework_types.hpp"
#include "game/game_types.hpp"
#include "support/test_setup.hpp"

namespace TestSupport {
// The game and app test executables register every layer, the game's included.
void RegisterAllTypes() {
  Engine::RegisterEngineTypes();
  Orvessa::Internal::RegisterFrameworkTypes();
  RegisterGameTypes();
}
}  // namespace TestSupport
