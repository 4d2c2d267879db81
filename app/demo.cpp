#include "app/demo.hpp"

#include <cstdio>

#include "engine/audio/audio_service.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/engine_types.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/settings_store.hpp"
#include "framework/base_template/game_context_base.hpp"
#include "framework/framework_types.hpp"
#include "game/flow/game_manager.hpp"
#include "game/game_types.hpp"

namespace App {

bool LoadDemoScene(Engine::World& world, const Options& options, Engine::ContentReport& report) {
  Engine::RegisterEngineTypes();
  Orvessa::Internal::RegisterFrameworkTypes();
  RegisterGameTypes();
  std::string content = ResolveContentDir(options);
  world.Get<Engine::AudioService>().SetContentRoot(content);
  if (!options.dataDir.empty()) world.Get<Engine::SettingsStore>().SetDirectory(options.dataDir);
  if (!options.analyticsLog.empty() &&
      !world.Get<Engine::Analytics>().SetLogFile(options.analyticsLog))
    report.Add(options.analyticsLog, "", "cannot open the analytics log for writing");
  Engine::ContentLoader& loader = world.Get<Engine::ContentLoader>();
  loader.SetRoot(content);
  return loader.LoadScene(kDemoScene, report) && report.Ok();
}

std::string DemoStatus(Engine::World& world) {
  GameManager* manager = GameManager::MyInstance();
  if (!manager || !manager->Context()) return "no game manager";
  const Orvessa::Internal::BaseTemplate::GameContextBase& context = *manager->Context();
  const auto* state = manager->CurrentGameState();
  char line[160];
  std::snprintf(line, sizeof line, "state %s, level %d, steps %d/%d, stars %d",
                state ? state->Name().c_str() : "none", context.GetInt("CurrentLevel") + 1,
                context.GetInt("StepIndex"), context.GetInt("StepsInLevel"),
                context.GetInt("Stars"));
  (void)world;
  return line;
}

}  // namespace App
