#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/engine_types.hpp"

namespace Engine {

void RegisterAudioTypes() {
  RegisterAudioClipType();
  RegisterAudioMixerType();
  RegisterAudioSourceType();
}

}  // namespace Engine
