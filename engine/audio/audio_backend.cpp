/*
 * Keeps the books on a fixed set of channels, while the derived backend makes the sound through
 * the StartOn, StopOn and similar hooks. Start picks a channel, raises its generation and packs
 * both into the handle; the calls that take a handle go through ChannelOf, which rejects one whose
 * generation has passed.
 */
#include "engine/audio/audio_backend.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.hpp"

namespace Engine {

namespace {
constexpr int kChannelBits = 8;

// The channel is stored plus one so that no handle equals 0. Channel 2 at generation 5 gives 5 *
// 256 + 3 = 1283, and ChannelOf takes it apart again: 3 - 1 = 2 and 1283 >> 8 = 5.
VoiceId MakeVoice(int channel, uint32_t generation) {
  return (static_cast<VoiceId>(generation) << kChannelBits) | static_cast<VoiceId>(channel + 1);
}

float SafeGain(float gain) {
  // Clamping alone would let NaN through; infinities become silence too.
  return std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

int AudioBackend::ChannelOf(VoiceId voice) const {
  int channel = static_cast<int>(voice & ((1u << kChannelBits) - 1)) - 1;
  if (channel < 0 || channel >= kChannels) return -1;
  auto generation = static_cast<uint32_t>(voice >> kChannelBits);
  return channels_[static_cast<size_t>(channel)].generation == generation ? channel : -1;
}

int AudioBackend::ChooseChannel(VoiceKind kind) const {
  int first = kind == VoiceKind::Source ? 0 : kSourceChannels;
  int last = kind == VoiceKind::Source ? kSourceChannels : kChannels;
  for (int c = first; c < last; ++c)
    if (!PlayingOn(c)) return c;
  // Source voices are never cut off for a new one; the caller gets 0 instead.
  if (kind == VoiceKind::Source) return -1;
  // Effects are short: when all are busy the oldest is the least missed.
  int oldest = first;
  for (int c = first; c < last; ++c)
    if (channels_[static_cast<size_t>(c)].startOrder <
        channels_[static_cast<size_t>(oldest)].startOrder)
      oldest = c;
  return oldest;
}

VoiceId AudioBackend::Start(const AudioClip& clip, float gain, bool loop, VoiceKind kind) {
  if (clip.Empty()) return 0;
  int channel = ChooseChannel(kind);
  if (channel < 0) return 0;
  Channel& c = channels_[static_cast<size_t>(channel)];
  if (PlayingOn(channel)) StopOn(channel);
  // Raised on each start, since a sound that ended by itself leaves the generation as it was. This
  // comes before StartOn, so older handles are stale even if that fails.
  ++c.generation;
  c.startOrder = nextOrder_++;
  c.gain = SafeGain(gain);
  if (!StartOn(channel, clip, c.gain, loop)) return 0;
  return MakeVoice(channel, c.generation);
}

void AudioBackend::Stop(VoiceId voice) {
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  // A stopped handle must not stop whatever plays on the channel next.
  ++channels_[static_cast<size_t>(channel)].generation;
  StopOn(channel);
}

void AudioBackend::StopAll() {
  for (int c = 0; c < kChannels; ++c) {
    ++channels_[static_cast<size_t>(c)].generation;
    StopOn(c);
  }
}

bool AudioBackend::IsPlaying(VoiceId voice) const {
  int channel = ChannelOf(voice);
  return channel >= 0 && PlayingOn(channel);
}

void AudioBackend::SetGain(VoiceId voice, float gain) {
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  Channel& c = channels_[static_cast<size_t>(channel)];
  float safe = SafeGain(gain);
  // An unchanged gain does not reach the backend, so setting it every frame costs little.
  if (safe == c.gain) return;
  c.gain = safe;
  GainOn(channel, safe);
}

float AudioBackend::Gain(VoiceId voice) const {
  int channel = ChannelOf(voice);
  // The generation still matches after a sound has run out, hence the extra check that it is
  // playing.
  return channel < 0 || !PlayingOn(channel) ? 0.0f : channels_[static_cast<size_t>(channel)].gain;
}

void AudioBackend::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  PauseAll(paused);
}

int AudioBackend::PlayingCount() const {
  int n = 0;
  for (int c = 0; c < kChannels; ++c) n += PlayingOn(c) ? 1 : 0;
  return n;
}

}  // namespace Engine
