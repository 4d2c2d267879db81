/*
 * Loads one of two fixed scenes through LoadPlayScene and describes a running world in one line.
 * DemoStatus gets its text from StatusLine, which reads the game manager's context and state, and
 * turns a standard exception into text so the caller still gets a line.
 */
#include "app/demo.hpp"

#include <cstdio>
#include <exception>

#include "app/play_session.hpp"
#include "framework/base_template/game_context_base.hpp"
#include "game/flow/game_manager.hpp"

namespace App {

bool LoadDemoScene(Engine::World& world, const Options& options, Engine::ContentReport& report) {
  return LoadPlayScene(world, options, kDemoScene, report);
}

bool LoadGameScene(Engine::World& world, const Options& options, Engine::ContentReport& report) {
  return LoadPlayScene(world, options, kGameScene, report);
}

namespace {

std::string StatusLine(Engine::World& world) {
  // MyInstance takes no world, so the one asked about is made current first, and it stays current
  // afterwards.
  world.MakeCurrent();
  GameManager* manager = GameManager::MyInstance();
  if (!manager || !manager->Context()) return "no game manager";
  const Orvessa::Internal::BaseTemplate::GameContextBase& context = *manager->Context();
  const auto* state = manager->CurrentGameState();
  char line[160];
  // The level is stored from 0 and shown from 1, so CurrentLevel 0 prints as level 1. A line
  // longer than 159 characters is cut.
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
