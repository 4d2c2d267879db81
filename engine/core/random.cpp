/*
 * Expands one seed into generator state and derives integers and floats from its 32-bit output.
 * The number and order of draws are part of the reproducible sequence.
 */
#include "engine/core/random.hpp"

namespace Engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}
}  // namespace

void Random::Seed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  // SplitMix advances x by reference, so the second call yields a different value.
  uint64_t a = SplitMix(x), b = SplitMix(x);
  state_[0] = static_cast<uint32_t>(a);
  state_[1] = static_cast<uint32_t>(a >> 32);
  state_[2] = static_cast<uint32_t>(b);
  state_[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would map to itself and produce zeros for ever.
  if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

uint32_t Random::NextUInt() {
  uint32_t result = Rotl(state_[1] * 5, 7) * 9;
  uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range takes no draw, so the sequence does not advance.
  if (maxExclusive <= minInclusive) return minInclusive;
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Lemire's multiply-and-reject: unbiased for every span.
  uint64_t m = static_cast<uint64_t>(NextUInt()) * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    // This equals 2^32 mod span. For span 6 it is 4, so low words 0 to 3 are redrawn and each
    // result keeps equally many inputs.
    uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<uint64_t>(NextUInt()) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(minInclusive + static_cast<int64_t>(m >> 32));
}

float Random::Value() {
  // 24 bits fit a float exactly, and dividing by the largest of them lets 1.0 occur.
  constexpr uint32_t kMax = (1u << 24) - 1;
  return static_cast<float>(NextUInt() >> 8 & kMax) / static_cast<float>(kMax);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace Engine
