#pragma once
#include "engine/core/world.hpp"

/// The player's sound and music switches, kept in the settings store as ints (1 on, 0 off)
/// under `kSoundKey` and `kMusicKey`; both on when never set. What is heard is the world's
/// audio switches: every control reads and changes those, so they never disagree.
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
/// The world's audio switches as they are now.
SoundSettings CurrentSoundSettings(Engine::World& world);
/// Applies and saves `settings`: the one way a player's control changes the sound.
void ChangeSoundSettings(Engine::World& world, SoundSettings settings);
