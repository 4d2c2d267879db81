// Writes the game's sounds into a folder, or checks that a folder holds what this code makes:
//   tk_sound_synth content/sounds           (then commit the files)
//   tk_sound_synth --check content/sounds   (exit 1 when a file is missing or different)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/sound_synth/synth.hpp"

namespace {

bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Off by a unit or two in the last bit is the maths library, not a changed sound.
bool SameSound(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size() || a.size() < 44) return false;
  if (!std::equal(a.begin(), a.begin() + 44, b.begin())) return false;
  for (size_t i = 44; i + 1 < a.size(); i += 2) {
    int x = static_cast<int16_t>(a[i] | (a[i + 1] << 8));
    int y = static_cast<int16_t>(b[i] | (b[i + 1] << 8));
    if (std::abs(x - y) > 2) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool check = argc == 3 && std::string(argv[1]) == "--check";
  if (!check && argc != 2) {
    std::fprintf(stderr, "usage: %s [--check] FOLDER\n", argv[0]);
    return 2;
  }
  std::string folder = argv[argc - 1];
  int problems = 0;
  for (const Synth::Sound& sound : Synth::MakeAll()) {
    std::vector<uint8_t> wav = Synth::EncodeWav(sound.samples, Synth::kRate, sound.channels);
    std::string path = folder + "/" + sound.file;
    if (check) {
      std::vector<uint8_t> onDisk;
      if (!ReadFile(path, onDisk) || !SameSound(onDisk, wav)) {
        std::fprintf(stderr, "%s is missing or differs from what tk_sound_synth makes\n",
                     path.c_str());
        ++problems;
      }
      continue;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%-20s %6.2f s %d ch %8zu bytes\n", sound.file.c_str(),
                static_cast<double>(sound.samples.size()) / Synth::kRate / sound.channels,
                sound.channels, wav.size());
  }
  if (check) std::printf("%d sound files differ\n", problems);
  return problems == 0 ? 0 : 1;
}
