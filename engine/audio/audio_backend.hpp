#pragma once
#include <array>
#include <cstdint>

namespace Engine {

class AudioClip;

/// A sound started on a channel: the channel and a generation, so a handle kept after its
/// sound ended never touches the next sound on that channel. 0 is none.
using VoiceId = uint64_t;

/// What a voice is for; each kind has its own channels, so effects never take music's.
enum class VoiceKind {
  Source,   ///< An audio source's own clip (music, loops): a free source channel or nothing.
  OneShot,  ///< A fire-and-forget effect: a free effect channel, else the oldest effect's.
};

/// Where sounds are played: SDL_mixer on a device, or the null backend that keeps the same
/// state without one. The channel bookkeeping lives here so both behave alike.
class AudioBackend {
 public:
  static constexpr int kSourceChannels = 8;
  static constexpr int kOneShotChannels = 24;
  static constexpr int kChannels = kSourceChannels + kOneShotChannels;

  virtual ~AudioBackend() = default;
  /// True for a real device.
  virtual bool IsDevice() const = 0;

  /// Starts `clip` at `gain` (0..1). Returns 0 for an empty clip or when no channel is free.
  VoiceId Start(const AudioClip& clip, float gain, bool loop, VoiceKind kind);
  void Stop(VoiceId voice);
  void StopAll();
  /// True while the voice's sound is playing (also while paused).
  bool IsPlaying(VoiceId voice) const;
  void SetGain(VoiceId voice, float gain);
  /// The gain the voice plays at; 0 once it ended or for a stale handle.
  float Gain(VoiceId voice) const;
  /// Pausing holds every channel where it is, so nothing is heard until resumed.
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }
  /// Called once per frame with the frame's real seconds.
  virtual void Advance(double realSeconds) { (void)realSeconds; }
  /// Voices playing now.
  int PlayingCount() const;

 protected:
  virtual bool StartOn(int channel, const AudioClip& clip, float gain, bool loop) = 0;
  virtual void StopOn(int channel) = 0;
  virtual bool PlayingOn(int channel) const = 0;
  virtual void GainOn(int channel, float gain) = 0;
  virtual void PauseAll(bool paused) = 0;

 private:
  struct Channel {
    uint32_t generation = 0;
    uint64_t startOrder = 0;
    float gain = 0;
  };
  int ChannelOf(VoiceId voice) const;
  int ChooseChannel(VoiceKind kind) const;
  std::array<Channel, kChannels> channels_{};
  uint64_t nextOrder_ = 1;
  bool paused_ = false;
};

}  // namespace Engine
