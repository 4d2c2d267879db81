#pragma once
#include "app/options.hpp"
#include "engine/core/world.hpp"

namespace App {

/// Points a new world's platform services at what the command line chose: saves and the log
/// file in the data folder, analytics to its JSON-lines file, sounds from the content folder.
/// Problems (an unwritable folder) are warnings; the game goes on.
void ConfigureServices(Engine::World& world, const Options& options);

}  // namespace App
