#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.hpp"

struct Mix_Chunk;

namespace Engine {

class MasterLimiter;

/// SDL_mixer on the sound device: one mixer channel per backend channel, each clip converted
/// once to the device's format. The mix is in 32-bit floats and goes through a
/// `MasterLimiter` before the device, so nothing clips. Only one may be open in a process at
/// a time.
class SdlAudioBackend final : public AudioBackend {
 public:
  /// Opens the device (SDL_AUDIODRIVER picks the driver); nullptr with a reason on failure.
  /// What the sound libraries print themselves while opening is dropped; `error` says why.
  static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
  ~SdlAudioBackend() override;
  bool IsDevice() const override { return true; }
  /// The device's format, as SDL_mixer settled it.
  int Frequency() const { return frequency_; }
  int DeviceChannels() const { return channels_; }
  const std::string& DriverName() const { return driver_; }
  /// The master limiter's deepest gain reduction since the last call, decibels.
  float TakeLimiterReductionDecibels();

 protected:
  bool StartOn(int channel, const AudioClip& clip, float gain, bool loop) override;
  void StopOn(int channel) override;
  bool PlayingOn(int channel) const override;
  void GainOn(int channel, float gain) override;
  void PauseAll(bool paused) override;

 private:
  SdlAudioBackend() = default;
  struct Chunk {
    std::vector<uint8_t> data;  // the mixer reads it while playing: owned until close
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  /// SDL_mixer's post-mix hook: the master limiter over the finished mix.
  static void PostMix(void* backend, uint8_t* stream, int bytes);

  int frequency_ = 0;
  uint16_t format_ = 0;
  int channels_ = 0;
  std::string driver_;
  std::unordered_map<uint64_t, Chunk> chunks_;
  std::unique_ptr<MasterLimiter> limiter_;  // the mixer thread uses it until the post-mix hook goes
};

}  // namespace Engine
