/*
 * Loads one of two scenes into a world and describes a running one in a single line. Both loaders
 * go through `LoadScene`, which registers the content types and sets the content root before it
 * asks for the scene. `DemoStatus` wraps `StatusLine` and turns a standard exception into text.
 */
#include "app/demo.hpp"

#include <cstdio>
#include <exception>

#include "engine/content/content_loader.hpp"
#include "engine/engine_types.hpp"
#include "framework/base_template/game_context_base.hpp"
#include "framework/framework_types.hpp"
#include "game/flow/game_manager.hpp"
#include "game/game_types.hpp"

namespace App {

namespace {
bool LoadScene(Engine::World& world, const Options& options, const char* scene,
               Engine::ContentReport& report) {
  Engine::RegisterEngineTypes();
  Orvessa::Internal::RegisterFrameworkTypes();
  RegisterGameTypes();
  Engine::ContentLoader& loader = world.Get<Engine::ContentLoader>();
  loader.SetRoot(ResolveContentDir(options));
  // A load that returns true still counts as failed when `report` is not Ok.
  return loader.LoadScene(scene, report) && report.Ok();
}
}  // namespace

bool LoadDemoScene(Engine::World& world, const Options& options, Engine::ContentReport& report) {
  return LoadScene(world, options, kDemoScene, report);
}

bool LoadGameScene(Engine::World& world, const Options& options, Engine::ContentReport& report) {
  return LoadScene(world, options, kGameScene, report);
}

namespace {

std::string StatusLine(Engine::World& world) {
  // `MyInstance` takes no world, so the right one has to be current first.
  world.MakeCurrent();
  GameManager* manager = GameManager::MyInstance();
  if (!manager || !manager->Context()) return "no game manager";
  const Orvessa::Internal::BaseTemplate::GameContextBase& context = *manager->Context();
  const auto* state = manager->CurrentGameState();
  char line[160];
  // The stored level counts from 0: a `CurrentLevel` of 4 prints as level 5. snprintf cuts a
  // longer line to 159 characters.
  std::snprintf(line, sizeof line, "state %s, level %d, steps %d/%d, stars %d",
                state ? state->Name().c_str() : "none", context.GetInt("CurrentLevel") + 1,
                context.GetInt("StepIndex"), context.GetInt("StepsInLevel"),
                context.GetInt("Stars"));
  return line;
}

}  // namespace

std::string DemoStatus(Engine::World& world) {
  // A status line must never end the game: the content may lack an id it reads.
  try {
    return StatusLine(world);
  } catch (const std::exception& e) {
    return std::string("status unavailable: ") + e.what();
  }
}

}  // namespace App
