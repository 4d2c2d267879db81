#pragma once
#include <atomic>

namespace Engine {

/// The master bus's peak limiter: the last stage before the device, so however many loud
/// effects pile up over the music no sample goes past `Ceiling()`. The gain drops at once to
/// whatever the loudest sample of a frame needs (no sample is ever let through above the
/// ceiling, so there is no look-ahead and no added latency) and recovers smoothly over the
/// release time, so a single loud hit ducks the mix briefly instead of distorting it.
///
/// `Process` runs on the audio thread; the reduction figures may be read from any thread.
class MasterLimiter {
 public:
  /// -1 dBFS: a little room for the converters after us.
  static constexpr float kDefaultCeiling = 0.891f;
  static constexpr float kDefaultReleaseSeconds = 0.25f;

  explicit MasterLimiter(int sampleRate = 44100, float ceiling = kDefaultCeiling,
                         float releaseSeconds = kDefaultReleaseSeconds);

  /// Limits `frames` interleaved frames of `channels` float samples in place.
  void Process(float* samples, int frames, int channels);

  float Ceiling() const { return ceiling_; }
  /// The gain applied to the last frame processed, 0..1.
  float Gain() const { return gain_; }
  /// The deepest gain reduction since the last call, in decibels (0 when none); resets it.
  float TakeMaxReductionDecibels();

 private:
  float ceiling_;
  float release_;  // per-frame step of the gain back towards 1
  float gain_ = 1;
  std::atomic<float> minGain_{1};
};

}  // namespace Engine
