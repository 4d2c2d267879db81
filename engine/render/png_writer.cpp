/*
 * Builds a PNG in memory and optionally saves it. `EncodePng` prefixes each row with a filter
 * byte, wraps the rows in a zlib stream and frames everything as chunks. Two checksums are
 * involved: a CRC for each chunk and an Adler-32 over the uncompressed rows. An empty result
 * signals bad dimensions, and `WritePng` relies on that.
 */
#include "engine/render/png_writer.hpp"

#include <array>
#include <fstream>

namespace Engine {

namespace {

// Each entry is the CRC of one byte value worked out bit by bit, lowest bit first, so `Crc` can
// consume whole bytes. The static local is filled on first use.
const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

// Returns the running value without the final inversion, which `Chunk` applies.
uint32_t Crc(const uint8_t* data, size_t size, uint32_t crc = 0xFFFFFFFFu) {
  const auto& table = CrcTable();
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

// Most significant byte first, as PNG fields and the zlib trailer need.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(std::vector<uint8_t>& out, const char type[5], const std::vector<uint8_t>& data) {
  // The length counts the data alone, while the CRC also covers the four type letters; hence
  // `start` is taken after the length is written.
  PutU32(out, static_cast<uint32_t>(data.size()));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutU32(out, Crc(out.data() + start, out.size() - start) ^ 0xFFFFFFFFu);
}

/// zlib stream of stored (uncompressed) deflate blocks, each at most 65535 bytes.
std::vector<uint8_t> ZlibStored(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> out = {0x78, 0x01};
  size_t pos = 0;
  // The body runs at least once, so empty input still yields the final block a deflate stream
  // needs. 70000 bytes become blocks of 65535 and 4465, only the second marked last.
  do {
    size_t len = std::min<size_t>(65535, raw.size() - pos);
    bool last = pos + len == raw.size();
    out.push_back(last ? 1 : 0);
    // Stored block lengths are low byte first, unlike the rest of the file, and are followed by
    // their complement.
    out.push_back(static_cast<uint8_t>(len & 0xFF));
    out.push_back(static_cast<uint8_t>(len >> 8));
    out.push_back(static_cast<uint8_t>(~len & 0xFF));
    out.push_back(static_cast<uint8_t>((~len >> 8) & 0xFF));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
               raw.begin() + static_cast<std::ptrdiff_t>(pos + len));
    pos += len;
  } while (pos < raw.size());
  // Adler-32: `a` sums the bytes and `b` sums the successive values of `a`, both modulo 65521.
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutU32(out, (b << 16) | a);
  return out;
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
  // Checking signs first keeps the casts to `size_t` from turning negatives into huge sizes.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return {};
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutU32(header, static_cast<uint32_t>(width));
  PutU32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
  Chunk(png, "IHDR", header);
  size_t rowBytes = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> raw;
  // One extra byte per row holds the filter type: a 2 × 2 image needs 2 × 9 = 18 bytes.
  raw.reserve((rowBytes + 1) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no row filter
    auto row = rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<size_t>(y));
    raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
  }
  Chunk(png, "IDAT", ZlibStored(raw));
  Chunk(png, "IEND", {});
  return png;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // Encoding comes before opening, so mismatched sizes leave an existing file untouched.
  std::vector<uint8_t> png = EncodePng(width, height, rgba);
  if (png.empty()) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Flushing here brings out errors from buffered data before the result is returned.
  return static_cast<bool>(file.flush());
}

}  // namespace Engine
