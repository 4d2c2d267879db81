/*
 * Plays clips through SDL_mixer on the one sound device of the process. Opening brings up the
 * audio subsystem, the device, the channels and the limiter, and the destructor takes them down
 * again. A clip is converted to the device's format when it is first started and is then cached by
 * its data id, so later starts share one chunk. The finished mix reaches PostMix on the audio
 * thread, which hands the buffer to the limiter.
 */
#include "engine/audio/sdl_audio_backend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/master_limiter.hpp"
#include "engine/platform/quiet_libraries.hpp"

namespace Engine {

namespace {
bool deviceOpen = false;  // SDL_mixer's state is process-wide
constexpr int kDeviceFrequency = 44100;
constexpr int kBufferFrames = 1024;  // ~23 ms: short enough for a kick to feel immediate

// Gain 1 becomes 128 and 0.5 becomes 64; a positive gain below 1/256 rounds to 0 and is silent.
int ToMixVolume(float gain) {
  return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
  if (deviceOpen) {
    error = "the sound device is already open in this process";
    return nullptr;
  }
  QuietLibraries quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  // Mixed in floats, so a sum past full scale is still there for the limiter to bring down
  // (16-bit mixing would have clipped it already); SDL converts for the card after us.
  if (Mix_OpenAudioDevice(kDeviceFrequency, AUDIO_F32SYS, 2, kBufferFrames, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) !=
      0) {
    error = std::string("no sound device: ") + Mix_GetError();
    // Balances the successful SDL_InitSubSystem above, which SDL counts by reference.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  // Set only after the device has opened, so a failed attempt can be repeated.
  deviceOpen = true;
  // The allow flags let the device settle on another rate or channel count, so the real values are
  // read back before the limiter and ChunkFor depend on them.
  Mix_QuerySpec(&backend->frequency_, &backend->format_, &backend->channels_);
  if (const char* name = SDL_GetCurrentAudioDriver()) backend->driver_ = name;
  Mix_AllocateChannels(kChannels);
  for (int c = 0; c < kChannels; ++c) Mix_Volume(c, 0);
  backend->limiter_ = std::make_unique<MasterLimiter>(backend->frequency_);
  // Hooked up last: from here the audio thread may call PostMix, which reads the format, channel
  // count and limiter set above. Moving the unique_ptr to the caller leaves the object's address
  // unchanged.
  Mix_SetPostMix(PostMix, backend.get());
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  // Halt before freeing: the mixer thread reads the chunks' data while a channel plays.
  Mix_HaltChannel(-1);
  // The limiter is a member and dies after this body, so the hook has to go first.
  Mix_SetPostMix(nullptr, nullptr);
  for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceOpen = false;
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
  auto it = chunks_.find(clip.DataId());
  if (it != chunks_.end()) return it->second.chunk;
  const PcmData& pcm = clip.Pcm();
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(pcm.channels), pcm.frequency,
                        format_, static_cast<Uint8>(channels_), frequency_) < 0)
    return nullptr;
  auto bytes = static_cast<int>(pcm.samples.size() * sizeof(int16_t));
  Chunk chunk;
  // SDL converts in place, so the buffer needs room for the growth: at an unchanged rate, 1000
  // bytes of mono 16-bit samples become 4000 bytes of stereo floats.
  chunk.data.resize(static_cast<size_t>(bytes) * static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(chunk.data.data(), pcm.samples.data(), static_cast<size_t>(bytes));
  cvt.buf = chunk.data.data();
  cvt.len = bytes;
  if (cvt.needed) {
    if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
    chunk.data.resize(static_cast<size_t>(cvt.len_cvt));
  }
  // The mixer's chunk only points at these bytes and does not copy them.
  chunk.chunk = Mix_QuickLoad_RAW(chunk.data.data(), static_cast<Uint32>(chunk.data.size()));
  if (!chunk.chunk) return nullptr;
  Mix_Chunk* out = chunk.chunk;
  // Moving the vector keeps its heap block, so the pointer inside the mixer's chunk stays valid.
  chunks_.emplace(clip.DataId(), std::move(chunk));
  return out;
}

bool SdlAudioBackend::StartOn(int channel, const AudioClip& clip, float gain, bool loop) {
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return false;
  // Set before playing, so the first buffer does not sound at the channel's previous volume.
  Mix_Volume(channel, ToMixVolume(gain));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return false;
  // A newly played channel runs even while the others are paused; pausing it here holds it until
  // PauseAll(false).
  if (Paused()) Mix_Pause(channel);
  return true;
}

void SdlAudioBackend::PostMix(void* backend, uint8_t* stream, int bytes) {
  // The audio thread: only what was fixed at open is read here.
  auto* self = static_cast<SdlAudioBackend*>(backend);
  if (self->format_ != AUDIO_F32SYS || self->channels_ <= 0) return;
  // For example, 8192 bytes of stereo floats are 8192 / 4 / 2 = 1024 frames.
  int frames = bytes / static_cast<int>(sizeof(float)) / self->channels_;
  self->limiter_->Process(reinterpret_cast<float*>(stream), frames, self->channels_);
}

float SdlAudioBackend::TakeLimiterReductionDecibels() {
  return limiter_ ? limiter_->TakeMaxReductionDecibels() : 0.0f;
}

void SdlAudioBackend::StopOn(int channel) {
  Mix_HaltChannel(channel);
}

bool SdlAudioBackend::PlayingOn(int channel) const {
  return Mix_Playing(channel) != 0;
}

void SdlAudioBackend::GainOn(int channel, float gain) {
  Mix_Volume(channel, ToMixVolume(gain));
}

void SdlAudioBackend::PauseAll(bool paused) {
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

}  // namespace Engine
