#pragma once
#include <cstdint>
#include <string>
#include <vector>

/// The game's sounds, made from oscillators and noise: deterministic, so the committed WAV
/// files can be checked against what this code makes.
namespace Synth {

/// 16-bit at this rate: small files (a web build downloads them), enough for effects and
/// for the music, which is stereo.
inline constexpr int kRate = 22050;

/// One generated sound.
struct Sound {
  std::string file;              ///< File name under content/sounds.
  std::vector<int16_t> samples;  ///< Interleaved when stereo.
  int channels = 1;
};

/// Every sound the game ships, in a fixed order.
std::vector<Sound> MakeAll();

/// A 16-bit PCM WAV file's bytes, mono or stereo (interleaved `samples`).
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int rate = kRate,
                               int channels = 1);

}  // namespace Synth
