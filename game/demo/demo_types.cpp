/*
 * Calls the three demo registrations; a new demo type must be added here.
 */
#include "game/demo/demo_types.hpp"

#include "game/demo/demo_body_mover.hpp"
#include "game/demo/demo_level.hpp"
#include "game/demo/demo_target.hpp"

void RegisterDemoTypes() {
  DemoBodyMover::RegisterType();
  DemoLevel::RegisterType();
  DemoTarget::RegisterType();
}
