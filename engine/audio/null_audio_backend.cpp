#include "engine/audio/null_audio_backend.hpp"

#include "engine/audio/audio_clip.hpp"

namespace Engine {

bool NullAudioBackend::StartOn(int channel, const AudioClip& clip, float, bool loop) {
  voices_[static_cast<size_t>(channel)] = {true, loop, static_cast<double>(clip.Length()), 0.0};
  return true;
}

void NullAudioBackend::Advance(double realSeconds) {
  if (Paused() || !(realSeconds > 0)) return;
  for (Voice& v : voices_) {
    if (!v.active) continue;
    v.elapsed += realSeconds;
    // Small slack so a clip of exactly n frames ends on the nth frame, not one later.
    if (!v.loop && v.elapsed >= v.length - 1e-6) v.active = false;
  }
}

}  // namespace Engine
