#pragma once
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/sound/sound_clip.hpp"

/// The game's audio: the music source and its cross-fade, the mixer's music level, and the
/// effect lists from which gameplay requests a sound by kind. One per scene, found on first
/// use; the static requests do nothing (with a warning once) while the scene has none.
class SoundManager : public Engine::Behaviour {
 public:
  /// Seconds of a music change: fade-out, the new song starts silent, fade-in begins, ends.
  static constexpr float kFadeOutSeconds = 3;
  static constexpr float kFadeInStart = 4;
  static constexpr float kFadeInSeconds = 5;
  /// The mixer's music level in decibels: muted and full.
  static constexpr float kMutedDecibels = -80;
  static constexpr float kFullDecibels = 0;
  /// The mixer parameter of the music level.
  static constexpr const char* kMusicVolume = "MusicVol";
  /// The mixer groups one-shots play through.
  static constexpr const char* kFxGroup = "Sfx";

  /// Exposes "MusicVol" in decibels (editor).
  Engine::AudioMixer* soundMixer = nullptr;
  /// Sources for effects and menu sounds (editor; not used: one-shots play on free channels).
  Engine::Ref<Engine::AudioSource> fxAudioSource;
  Engine::Ref<Engine::AudioSource> menuAudioSource;
  SoundClip buttonClick;
  SoundClip xpSound;
  SoundClip coinSound;
  /// Plays the music (editor).
  Engine::Ref<Engine::AudioSource> musicAudioSource;
  std::vector<SoundClip> menuMusic;
  std::vector<SoundClip> gameMusic;
  std::vector<SoundClip> kickSounds;
  std::vector<SoundClip> farKickSounds;
  std::vector<SoundClip> impactSounds;
  std::vector<SoundClip> explosionSounds;
  std::vector<SoundClip> crumbleSounds;
  SoundClip tornadoSound;
  /// The player losing a hit point, falling off the track, losing and winning a level.
  SoundClip hitSound;
  SoundClip fallSound;
  SoundClip loseSound;
  SoundClip winSound;
  /// The sound setting; 2 mutes the music.
  int Settings_Sound = 0;

  /// The scene's sound manager (remembered after the first look-up), or nullptr.
  static SoundManager* Instance();

  /// Stores the setting; the mixer is not touched. Bindable.
  void Init(int soundConfig);
  /// Stores the setting and applies it to the mixer's music level. Bindable.
  void UpdateSetting(int setting);
  /// Cross-fades to a menu song drawn at random; nothing without menu songs. Bindable.
  void OnOpenMenu();
  /// Plays `buttonClick` on the menu channel. Bindable (the screens' buttons).
  void OnButtonClick();
  /// Play `winSound` and `loseSound`. Bindable (the entries of Win and Lose).
  void OnLevelWin();
  void OnLevelLose();
  /// Hooks with no behaviour. Bindable.
  void OnBeginReceivedCoins() {}
  void PlayIncrementSound(int currencyId) { (void)currencyId; }

  /// Effect requests: each draws its clip and plays it once through the scene's manager.
  static void PlayKickSound();
  static void PlayFarKickSound();
  static void PlayTornadoSound();
  static void PlayImpactSound();
  static void PlayExplosionSound();
  static void PlayCrumbleSound();
  static void PlayCoinCollect();
  static void PlayHitSound();
  static void PlayFallSound();

  /// An entry drawn uniformly with the world's random generator; nullptr for a missing or
  /// empty list.
  static const SoundClip* GetRandom(const std::vector<SoundClip>* list);

  /// One-shot players: `sound` once on a free effect channel at its volume, through the
  /// mixer's "Sfx" group. `clean` first stops the one-shot this player started last. A null
  /// sound or one without a clip plays nothing. Return the voice (0 for none).
  Engine::VoiceId PlayOneSound_Fx(const SoundClip* sound, bool clean);
  Engine::VoiceId PlayOneSound_Menu(const SoundClip* sound, bool clean);

  /// The running music change, if any.
  const Engine::SequenceHandle& MusicSequence() const { return musicSourceSeq; }

  static void RegisterType();

 private:
  /// Kills a running change, then fades the music source out over 3 s, switches to `song`
  /// at 3 s and fades it in from 4 s to 9 s (scaled game time, the default ease).
  void PlayMusic(SoundClip song);
  /// "MusicVol" -80 dB when the setting is 2, else 0 dB.
  void UpdateMusicVolumeMenu();
  /// The instance for an effect request; nullptr, with a warning once per world, without one.
  static SoundManager* ForRequest(std::string_view what);
  Engine::VoiceId PlayOneShot(const SoundClip* sound, bool clean, Engine::VoiceId& last);

  Engine::SequenceHandle musicSourceSeq;
  Engine::VoiceId lastFx_ = 0;
  Engine::VoiceId lastMenu_ = 0;
};
