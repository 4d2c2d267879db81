#pragma once
#include <string>

#include "app/options.hpp"
#include "engine/content/content_report.hpp"
#include "engine/core/world.hpp"

namespace App {

/// Loads `scene` and everything it uses into a scratch world (no window, no sound) to see
/// whether the content folder as it is now can be played. Leaves the current world current.
bool CheckContent(const Options& options, const std::string& scene, Engine::ContentReport& report);
/// Shows `text` over the game in `world`, on its own canvas on top of everything, replacing
/// what an earlier call showed. It takes no touches.
void ShowContentErrors(Engine::World& world, const std::string& text);

}  // namespace App
