/*
 * Registers the audio assets, the source component and the structs they hold in one call, through
 * each type's own RegisterType.
 */
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/engine_types.hpp"

namespace Engine {

void RegisterAudioTypes() {
  AudioClip::RegisterType();
  AudioMixerGroup::RegisterType();
  AudioMixerParameter::RegisterType();
  AudioMixer::RegisterType();
  AudioMixerGroupRef::RegisterType();
  AudioSource::RegisterType();
}

}  // namespace Engine
