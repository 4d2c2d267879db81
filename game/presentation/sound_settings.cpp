/*
 * Moves the two switches between the settings store, which remembers them, and the audio service,
 * which decides what is heard. Loading only reads the store, so its result must be passed to
 * `ApplySoundSettings` to be heard, whereas a change goes to both.
 */
#include "game/presentation/sound_settings.hpp"

#include "engine/audio/audio_service.hpp"
#include "engine/platform/settings_store.hpp"

SoundSettings LoadSoundSettings(Engine::World& world) {
  Engine::SettingsStore& store = world.Get<Engine::SettingsStore>();
  // Any stored value but 0 counts as on, not just the 1 that saving writes.
  return {store.GetInt(kSoundKey, 1) != 0, store.GetInt(kMusicKey, 1) != 0};
}

void SaveSoundSettings(Engine::World& world, SoundSettings settings) {
  Engine::SettingsStore& store = world.Get<Engine::SettingsStore>();
  store.SetInt(kSoundKey, settings.sound ? 1 : 0);
  store.SetInt(kMusicKey, settings.music ? 1 : 0);
}

void ApplySoundSettings(Engine::World& world, SoundSettings settings) {
  Engine::AudioService& audio = world.Get<Engine::AudioService>();
  audio.SetSoundEnabled(settings.sound);
  audio.SetMusicEnabled(settings.music);
}

SoundSettings CurrentSoundSettings(Engine::World& world) {
  const Engine::AudioService& audio = world.Get<Engine::AudioService>();
  return {audio.SoundEnabled(), audio.MusicEnabled()};
}

void ChangeSoundSettings(Engine::World& world, SoundSettings settings) {
  ApplySoundSettings(world, settings);
  SaveSoundSettings(world, settings);
}
