#pragma once
#include <cstdint>
#include <string>
#include <vector>

/// The game's sounds, made from oscillators and noise: deterministic, so the committed WAV
/// files can be checked against what this code makes.
namespace Synth {

inline constexpr int kRate = 22050;  ///< Mono 16-bit at this rate: small files, enough for effects.

/// One generated sound.
struct Sound {
  std::string file;  ///< File name under content/sounds.
  std::vector<int16_t> samples;
};

/// Every sound the game ships, in a fixed order.
std::vector<Sound> MakeAll();

/// A mono 16-bit PCM WAV file's bytes.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int rate = kRate);

}  // namespace Synth
