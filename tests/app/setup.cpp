/*
 * Registers the engine, framework and game types, in that order, behind one call for tests.
 */
#include "engine/engine_types.hpp"
#include "framework/framework_types.hpp"
#include "game/game_types.hpp"
#include "support/test_setup.hpp"

namespace TestSupport {
void RegisterAllTypes() {
  Engine::RegisterEngineTypes();
  Orvessa::Internal::RegisterFrameworkTypes();
  RegisterGameTypes();
}
}  // namespace TestSupport
