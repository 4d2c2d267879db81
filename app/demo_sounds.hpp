#pragma once
#include "engine/core/world.hpp"

namespace App {

/// Makes the windowed demo audible: the menu music on a loop through a mixer's "Music" group,
/// and a kick at every press of a finger or the mouse. Needs the sounds in content/sounds.
void AddDemoSounds(Engine::World& world);

}  // namespace App
