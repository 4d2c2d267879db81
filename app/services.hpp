#pragma once
#include "app/options.hpp"
#include "engine/core/world.hpp"
#include "game/presentation/sound_settings.hpp"

namespace App {

/// Points a new world's platform services at what the command line chose: saves and the log
/// file in the data folder, analytics to its JSON-lines file, sounds from the content folder,
/// and the player's saved sound switches (off for this run with `--mute`). Problems (an
/// unwritable folder) are warnings; the game goes on.
void ConfigureServices(Engine::World& world, const Options& options);

// The sound switches are the game's: its HUD button and the pause menu share them.
using ::ApplySoundSettings;
using ::kMusicKey;
using ::kSoundKey;
using ::LoadSoundSettings;
using ::SaveSoundSettings;
using ::SoundSettings;

}  // namespace App
