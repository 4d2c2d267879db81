#pragma once
#include <string>

#include "engine/core/world.hpp"

namespace App {

/// A small scene that exercises the engine core: spinning objects, a routine, scheduled calls
/// and a deferred destruction. Returns a summary line per event through the world's log.
void BuildDemoScene(Engine::World& world);
/// What happened in the demo so far, one line per event.
std::string DemoSummary(Engine::World& world);

}  // namespace App
