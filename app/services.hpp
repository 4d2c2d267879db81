#pragma once
#include "app/options.hpp"
#include "engine/core/world.hpp"

namespace App {

/// Points a new world's platform services at what the command line chose: saves and the log
/// file in the data folder, analytics to its JSON-lines file, sounds from the content folder,
/// and the player's saved sound switches (off for this run with `--mute`). Problems (an
/// unwritable folder) are warnings; the game goes on.
void ConfigureServices(Engine::World& world, const Options& options);

/// The player's sound and music switches, kept in the settings store as ints (1 on, 0 off)
/// under `kSoundKey` and `kMusicKey`; both on when never set.
struct SoundSettings {
  bool sound = true;
  bool music = true;
  bool operator==(const SoundSettings&) const = default;
};
inline constexpr const char* kSoundKey = "SoundOn";
inline constexpr const char* kMusicKey = "MusicOn";

SoundSettings LoadSoundSettings(Engine::World& world);
/// Writes both switches to the store (it reaches disk before this returns).
void SaveSoundSettings(Engine::World& world, SoundSettings settings);
/// Turns the world's audio switches to `settings`, heard at once.
void ApplySoundSettings(Engine::World& world, SoundSettings settings);

}  // namespace App
