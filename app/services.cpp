#include "app/services.hpp"

#include <filesystem>

#include "engine/audio/audio_service.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/settings_store.hpp"

namespace App {

void ConfigureServices(Engine::World& world, const Options& options) {
  world.Log().SetEcho(true, options.verbose ? Engine::LogLevel::Debug : Engine::LogLevel::Info);
  Engine::SettingsStore& settings = world.Get<Engine::SettingsStore>();
  if (!options.dataDir.empty()) settings.SetDirectory(options.dataDir);
  std::filesystem::path dataDir = settings.FilePath().parent_path();
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  std::filesystem::path logFile = dataDir / "tumblekick.log";
  if (!world.Log().SetFile(logFile.string()))
    world.Log().Warning("cannot write the log file " + logFile.string());
  if (!options.analyticsLog.empty())
    world.Get<Engine::Analytics>().SetLogFile(options.analyticsLog);
  world.Get<Engine::AudioService>().SetContentRoot(ResolveContentDir(options));
  ApplySoundSettings(world, options.mute ? SoundSettings{false, false} : LoadSoundSettings(world));
}

}  // namespace App
