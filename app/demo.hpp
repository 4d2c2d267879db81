#pragma once
#include <string>

#include "app/options.hpp"
#include "engine/content/content_report.hpp"
#include "engine/core/world.hpp"

namespace App {

/// The scene both loops play, relative to the content folder.
inline constexpr const char* kGameScene = "scenes/game.json";
/// A small test scene of the framework (targets in an arena).
inline constexpr const char* kDemoScene = "scenes/demo.json";

/// `LoadPlayScene` of the demo scene (after `ConfigureServices`, so its sounds load from the
/// same content folder). Problems go to `report`; false when there was any.
bool LoadDemoScene(Engine::World& world, const Options& options, Engine::ContentReport& report);
/// The same for the game's scene, `kGameScene`.
bool LoadGameScene(Engine::World& world, const Options& options, Engine::ContentReport& report);
/// One line on where the demo in `world` is (it becomes the current world): state, level,
/// steps done of the level's, stars. Never throws: what it cannot read it says.
std::string DemoStatus(Engine::World& world);

}  // namespace App
