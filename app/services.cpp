/*
 * Sets up a new world in one pass whose order matters: the echo level first, so that later
 * messages obey it, then the settings folder, from which the log file's place is derived, and the
 * sound switches last.
 */
#include "app/services.hpp"

#include <filesystem>

#include "engine/audio/audio_service.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/settings_store.hpp"
#include "game/flow/game_manager.hpp"

namespace App {

void ConfigureServices(Engine::World& world, const Options& options) {
  world.Log().SetEcho(true, options.verbose ? Engine::LogLevel::Debug : Engine::LogLevel::Info);
  Engine::SettingsStore& settings = world.Get<Engine::SettingsStore>();
  if (!options.dataDir.empty()) settings.SetDirectory(options.dataDir);
  // A level outside the game's numbers would build no level, or overflow on screen.
  settings.DeclareRange(GameManager::kCurrentLevelKey, 0, GameManager::kMaxLevel);
  // Asked of the store, not of the options: with an empty `dataDir` this is the folder the store
  // already uses.
  std::filesystem::path dataDir = settings.FilePath().parent_path();
  // The error code form does not throw, so a folder that cannot be made does not stop the start.
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  std::filesystem::path logFile = dataDir / "tumblekick.log";
  if (std::string why; !world.Log().SetFile(logFile.string(), &why))
    world.Log().Warning("cannot write the log file " + logFile.string() + ": " + why +
                        " (the game plays on without it)");
  if (!options.analyticsLog.empty())
    world.Get<Engine::Analytics>().SetLogFile(options.analyticsLog);
  world.Get<Engine::AudioService>().SetContentRoot(ResolveContentDir(options));
  ApplySoundSettings(world, options.mute ? SoundSettings{false, false} : LoadSoundSettings(world));
}

}  // namespace App
