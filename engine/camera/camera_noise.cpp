/*
 * Turns a running phase into smooth, repeatable offsets. Advance moves the phase and Sample only
 * reads it, with a separate seed for each axis, so position and rotation can be read in either
 * order.
 */
#include "engine/camera/camera_noise.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

uint32_t Hash(int64_t i, uint32_t seed) {
  uint64_t h = static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull ^
               (static_cast<uint64_t>(seed) * 0xBF58476D1CE4E5B9ull);
  h ^= h >> 31;
  h *= 0x94D049BB133111EBull;
  h ^= h >> 29;
  return static_cast<uint32_t>(h);
}

float Gradient(int64_t i, uint32_t seed) {
  // Maps the hash range onto -1..1: 0 gives -1 and 4294967295 gives 1.
  return static_cast<float>(Hash(i, seed)) / 2147483647.5f - 1.0f;
}

}  // namespace

float GradientNoise(double x, uint32_t seed) {
  // Floor rather than truncation keeps f within 0..1 below zero too: x = -0.25 gives cell -1 and f
  // = 0.75.
  double cell = std::floor(x);
  auto i = static_cast<int64_t>(cell);
  float f = static_cast<float>(x - cell);
  // This fade has zero slope at f = 0 and f = 1, so neighbouring cells join without a kink.
  float u = f * f * f * (f * (f * 6 - 15) + 10);
  float a = Gradient(i, seed) * f;
  float b = Gradient(i + 1, seed) * (f - 1);
  // Gradient noise peaks at half its gradient: doubled to span about -1..1.
  return std::clamp(2 * (a + (b - a) * u), -1.0f, 1.0f);
}

void CameraNoise::Advance(float dt) {
  if (!IsFinite(dt) || !IsFinite(frequency) || !IsFinite(frequencyGain)) return;
  // Summing steps, instead of multiplying total time by the frequency, lets the gain change
  // without a jump in the shake.
  phase_ += static_cast<double>(dt) * frequency * frequencyGain;
}

Vec3 CameraNoise::Sample(Vec3 amplitude, uint32_t channel) const {
  if (amplitudeGain == 0 || !IsFinite(amplitudeGain)) return Vec3(0);
  Vec3 out;
  for (int axis = 0; axis < 3; ++axis) {
    // Two channels of three axes take offsets 0 to 5, which fit in the 8 set aside per seed: seed
    // 1, channel 1, axis 2 gives 13.
    uint32_t s = static_cast<uint32_t>(seed) * 8u + channel * 3u + static_cast<uint32_t>(axis);
    // Two octaves, so the shake is not a plain wobble.
    float n =
        (GradientNoise(phase_, s) + 0.5f * GradientNoise(phase_ * 2.13 + 17.0, s + 101u)) / 1.5f;
    out[axis] = n * amplitude[axis] * amplitudeGain;
  }
  return out;
}

Vec3 CameraNoise::PositionOffset() const {
  return Sample(positionAmplitude, 0);
}
Vec3 CameraNoise::RotationOffset() const {
  return Sample(rotationAmplitude, 1);
}

}  // namespace Engine
