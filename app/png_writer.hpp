#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace App {

/// Writes 8-bit RGBA pixels (rows top to bottom) as a PNG with stored (uncompressed) deflate
/// blocks: tiny and dependency-free, for screenshots until the renderer's own writer is used.
/// Returns false with a reason when the file cannot be written or the sizes do not match.
bool WritePngRgba(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                  std::string* error = nullptr);

/// The PNG file's bytes for the same input (for tests).
std::vector<uint8_t> EncodePngRgba(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace App
