#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

/// The bytes of a PNG of RGBA rows from the top (8 bits per channel): RGB when every pixel is
/// opaque, rows filtered and deflated with zlib. Empty on a size mismatch.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba);
/// Writes `EncodePng` to `path`; false when the sizes do not match or the file fails.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace Engine
