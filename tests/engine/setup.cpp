/*
 * Connects the shared test setup to the engine's own type registration.
 */
#include "engine/engine_types.hpp"
#include "support/test_setup.hpp"

namespace TestSupport {
void RegisterAllTypes() {
  Engine::RegisterEngineTypes();
}
}  // namespace TestSupport
