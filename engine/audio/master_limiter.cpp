#include "engine/audio/master_limiter.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

MasterLimiter::MasterLimiter(int sampleRate, float ceiling, float releaseSeconds)
    : ceiling_(std::clamp(ceiling, 0.01f, 1.0f)) {
  float frames = std::max(1.0f, releaseSeconds * static_cast<float>(std::max(1, sampleRate)));
  // One-pole recovery: about 63 % of the way back to unity gain per release time.
  release_ = 1.0f - std::exp(-1.0f / frames);
}

void MasterLimiter::Process(float* samples, int frames, int channels) {
  float lowest = 1;
  for (int f = 0; f < frames; ++f) {
    float* frame = samples + static_cast<ptrdiff_t>(f) * channels;
    float peak = 0;
    for (int c = 0; c < channels; ++c) {
      // A NaN from a broken clip must not poison the gain for the rest of the run.
      if (!std::isfinite(frame[c])) frame[c] = 0;
      peak = std::max(peak, std::fabs(frame[c]));
    }
    float needed = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    gain_ = std::min(needed, gain_ + (1.0f - gain_) * release_);
    for (int c = 0; c < channels; ++c) frame[c] = std::clamp(frame[c] * gain_, -ceiling_, ceiling_);
    lowest = std::min(lowest, gain_);
  }
  float seen = minGain_.load(std::memory_order_relaxed);
  while (lowest < seen && !minGain_.compare_exchange_weak(seen, lowest)) {
  }
}

float MasterLimiter::TakeMaxReductionDecibels() {
  float lowest = minGain_.exchange(1);
  return lowest >= 1 ? 0.0f : -20.0f * std::log10(std::max(lowest, 1e-6f));
}

}  // namespace Engine
