#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace Engine {

class AudioClip;
class AudioMixer;
class AudioSource;

/// The world's audio: the backend (the null one until `OpenDevice` succeeds), the voices that
/// play, their gains, clip loading and the one-shot effect players.
///
/// Each frame it advances the null backend's clocks (frame begin) and, at the frame's end,
/// gives every voice its gain: its own volume times its source's volume (a tweened music
/// volume is heard the same frame) times its mixer group's gain, times the player's sound or
/// music switch. Voices whose source is gone stop. On a device the whole mix then passes a
/// master limiter, so no sum of voices clips.
class AudioService final : public WorldSystem {
 public:
  explicit AudioService(World& world);
  ~AudioService() override;
  /// After the tween runner and the game's late updates.
  int Priority() const override { return 50; }

  /// Moves to SDL_mixer on the sound device. On failure (headless, no device) logs a warning,
  /// keeps the null backend and returns false. Voices playing on the old backend stop.
  bool OpenDevice();
  bool HasDevice() const { return backend_->IsDevice(); }

  /// Folder that content paths are relative to; the build's content/ until set.
  void SetContentRoot(std::string folder) { contentRoot_ = std::move(folder); }
  const std::string& ContentRoot() const { return contentRoot_; }
  /// The clip at a content path ("sounds/kick_1.wav"), loaded once and kept in the world's
  /// asset store under that path. Logs an error naming the file and returns nullptr when it
  /// cannot be read.
  AudioClip* LoadClip(std::string_view contentPath);

  /// Plays `clip` once on a free effect channel (else over the oldest effect) at `volume`
  /// (0..1), through `group` of `mixer` when one is given. A null or empty clip plays nothing
  /// and returns 0.
  VoiceId PlayOneShot(const AudioClip* clip, float volume = 1, const AudioMixer* mixer = nullptr,
                      std::string_view group = "Sfx");
  void Stop(VoiceId voice);
  bool IsPlaying(VoiceId voice) const { return backend_->IsPlaying(voice); }
  /// The gain the voice plays at now (volume × source × group), 0 once it ended.
  float VoiceGain(VoiceId voice) const { return backend_->Gain(voice); }
  int PlayingCount() const { return backend_->PlayingCount(); }

  /// Holds every sound where it is (the window lost focus or was minimised): music and effects
  /// go quiet and resume from the same place.
  void SetPaused(bool paused) { backend_->SetPaused(paused); }
  bool Paused() const { return backend_->Paused(); }

  /// The player's switches: music is whatever plays through a mixer group named "Music" or
  /// below it; sound is every other voice. Off is silent; voices keep playing (a song goes on
  /// where it would be) so turning one back on is heard at once.
  void SetSoundEnabled(bool on);
  void SetMusicEnabled(bool on);
  bool SoundEnabled() const { return soundOn_; }
  bool MusicEnabled() const { return musicOn_; }
  static constexpr const char* kMusicGroup = "Music";
  /// Hands every voice its gain now (the frame's end does it too), for changes made while no
  /// frames run (a paused game).
  void ApplyGains();

  /// Deepest gain reduction of the master limiter since the last call, in decibels; 0
  /// without a device.
  float TakeLimiterReductionDecibels();

  const AudioBackend& Backend() const { return *backend_; }

  /// For `AudioSource`: starts a voice that follows `source`'s volume and output group.
  VoiceId StartForSource(AudioSource& source, const AudioClip& clip, float volumeScale, bool loop,
                         VoiceKind kind);
  /// Stops every voice `source` started.
  void StopSource(const AudioSource& source);

  void FrameBegin() override;
  void EndOfFrame() override;

 private:
  struct Voice {
    VoiceId id = 0;
    Ref<AudioSource> source;
    bool fromSource = false;
    float volume = 1;
    Ref<const AudioMixer> mixer;  // weak: a mixer made outside the asset store may go first
    std::string group;
  };
  float GainOf(const Voice& voice) const;
  bool IsMusic(const Voice& voice) const;
  void DropEnded();

  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  std::string contentRoot_;
  bool warnedNoChannel_ = false;
  bool soundOn_ = true;
  bool musicOn_ = true;
};

}  // namespace Engine
