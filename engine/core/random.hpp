#pragma once
#include <cstdint>

namespace Engine {

/// The world's one seeded generator (xoshiro128**): the same seed gives the same sequence on
/// every platform, unlike the standard library's distributions.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t SeedValue() const { return seed_; }
  uint32_t NextUInt();
  /// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// Float in [minInclusive, maxInclusive]: both ends can come up.
  float Range(float minInclusive, float maxInclusive);
  /// Float in [0, 1], both ends included.
  float Value();

 private:
  uint32_t state_[4];
  uint64_t seed_ = 1;
};

}  // namespace Engine
