#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/world.hpp"

namespace App {

/// 64-bit FNV-1a, fed piece by piece. Stable across platforms: values go in as their
/// little-endian bytes.
class Hasher {
 public:
  void Bytes(const void* data, size_t size);
  void U64(uint64_t v);
  void U32(uint32_t v);
  /// The float's bits; every NaN hashes alike, and -0 as +0.
  void F32(float v);
  void F64(double v);
  void Text(std::string_view text);
  uint64_t Value() const { return value_; }

 private:
  uint64_t value_ = 14695981039346656037ull;
};

/// A hash of what makes two runs the same game: every active rigid body's pose and velocities
/// (hierarchy order), the game context's values, the random generator's state and the clock.
/// Reading it changes nothing in `world`.
uint64_t StateHash(Engine::World& world);
/// Sixteen lower-case hex digits.
std::string HexHash(uint64_t hash);
/// A hash of every file under `folder` (paths and bytes, in sorted path order; dot files are
/// skipped, so editor swap files do not count). 0 when the folder cannot be read.
uint64_t ContentHash(const std::filesystem::path& folder);

}  // namespace App
