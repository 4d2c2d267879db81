/*
 * Starts and stops sounds through the world's AudioService and supplies the volume and group gain
 * that the service reads back whenever it computes a voice's gain. Only the voice started by Play
 * is remembered here; one-shots are tied to the source solely by the service's records.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_service.hpp"
#include "engine/content/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"

namespace Engine {

void AudioSource::Play() {
  AudioService& audio = GetWorld().Get<AudioService>();
  // Stops just the remembered voice, so one-shots ring on. The id is cleared before the checks
  // below, so an early return leaves no stale voice.
  if (voice_) audio.Stop(voice_);
  voice_ = 0;
  if (!IsActiveAndEnabled()) {
    GetWorld().Log().Warning("AudioSource on " + GetTransform().Path() +
                             ": cannot play while disabled");
    return;
  }
  if (!clip) return;
  // The scale is 1 because the service multiplies by EffectiveVolume itself; passing a volume of
  // 0.5 here would be heard as 0.25.
  voice_ = audio.StartForSource(*this, *clip, 1.0f, loop, VoiceKind::Source);
}

void AudioSource::Stop() {
  // Stops by source rather than by id to catch one-shots too. A repeated call finds no voices left
  // and does nothing.
  if (AudioService* audio = GetWorld().Find<AudioService>()) audio->StopSource(*this);
  voice_ = 0;
}

bool AudioSource::IsPlaying() const {
  AudioService* audio = GetWorld().Find<AudioService>();
  // The id stays set after a clip ends by itself, so the service has to be asked as well.
  return voice_ && audio && audio->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
  if (!oneShot) return;
  if (!IsActiveAndEnabled()) {
    GetWorld().Log().Warning("AudioSource on " + GetTransform().Path() +
                             ": cannot play a one-shot while disabled");
    return;
  }
  // The returned id is dropped on purpose: Voice and IsPlaying speak only for the main clip.
  GetWorld().Get<AudioService>().StartForSource(*this, *oneShot, volumeScale, false,
                                                VoiceKind::OneShot);
}

float AudioSource::EffectiveVolume() const {
  // Clamping would let NaN through, so values that are not finite become silence first.
  if (mute || !std::isfinite(volume)) return 0.0f;
  return std::clamp(volume, 0.0f, 1.0f);
}

float AudioSource::GroupGain() const {
  const AudioMixer* mixer = outputAudioMixerGroup.mixer;
  return mixer ? mixer->GroupGain(outputAudioMixerGroup.group) : 1.0f;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

void AudioMixerGroupRef::RegisterType() {
  Register<AudioMixerGroupRef>::Struct()
      .TK_FIELD(&AudioMixerGroupRef::mixer)
      .TK_FIELD(&AudioMixerGroupRef::group);
}

void AudioSource::RegisterType() {
  Register<AudioSource>::Component()
      .Base<Behaviour>()
      .TK_FIELD(&AudioSource::clip)
      .TK_FIELD(&AudioSource::volume)
      .TK_FIELD(&AudioSource::loop)
      .TK_FIELD(&AudioSource::playOnAwake)
      .TK_FIELD(&AudioSource::mute)
      .TK_FIELD(&AudioSource::outputAudioMixerGroup)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Validate([](const AudioSource& s, const Validation& v) {
        if (s.volume < 0 || s.volume > 1)
          v.Error("volume", "must be within 0..1, is " + std::to_string(s.volume));
        const AudioMixerGroupRef& out = s.outputAudioMixerGroup;
        // Without a mixer the group name has no effect, so it is left unchecked.
        if (out.mixer && !out.mixer->FindGroup(out.group))
          v.Error("outputAudioMixerGroup", "the mixer has no group \"" + out.group + "\"");
      });
}

}  // namespace Engine
