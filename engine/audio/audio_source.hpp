#pragma once
#include <string>

#include "engine/audio/audio_backend.hpp"
#include "engine/core/component.hpp"

namespace Engine {

class AudioClip;
class AudioMixer;

/// Where a source's sound goes: a group of a mixer. Without a mixer it plays at its own volume.
struct AudioMixerGroupRef {
  /// Registers the type and its content fields.
  static void RegisterType();
  AudioMixer* mixer = nullptr;
  std::string group = "Master";
};

/// Plays a clip: music, loops, and one-shot effects through the same volume and group.
/// Its fields may change at any time (a tween fades `volume`); the change is heard from the
/// end of the frame. Disabling or destroying the source stops everything it plays.
class AudioSource : public Behaviour {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  AudioClip* clip = nullptr;  ///< What `Play` plays; asset-owned.
  float volume = 1;           ///< 0..1, linear.
  bool loop = false;
  bool playOnAwake = true;  ///< Play `clip` each time the source is enabled.
  bool mute = false;
  AudioMixerGroupRef outputAudioMixerGroup;

  /// Plays `clip` from its start (again, if it was playing). Nothing without a clip or while
  /// the source is disabled (a warning then).
  void Play();
  /// Stops the clip and every one-shot this source started.
  void Stop();
  /// The clip started by `Play` is still playing (one-shots do not count).
  bool IsPlaying() const;
  /// Plays `oneShot` once on a free effect channel at `volume × volumeScale`, without
  /// touching `clip`; several may overlap.
  void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);

  /// The volume heard before the mixer: 0 when muted; a value outside 0..1 is clamped.
  float EffectiveVolume() const;
  /// Linear gain of the output group (1 without a mixer).
  float GroupGain() const;
  /// The voice of the clip started by `Play`; 0 before. Its gain is what is heard.
  VoiceId Voice() const { return voice_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  VoiceId voice_ = 0;
};

}  // namespace Engine
