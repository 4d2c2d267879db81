/*
 * Turns RGBA pixels into a PNG in memory and optionally writes it to disk. Rows get a filter byte,
 * are wrapped in an uncompressed zlib stream, and go out as the data chunk between a header and an
 * end chunk. Two checksums are involved: Adler-32 over the raw rows inside the stream, and CRC-32
 * over each chunk.
 */
#include "app/png_writer.hpp"

#include <array>
#include <fstream>

namespace App {

namespace {

// Table-driven CRC-32, one byte per step. The table is built on the first call and shared
// afterwards. Inverting at both ends lets a caller pass an earlier result as crc to continue over
// more data.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// Most significant byte first, as both PNG fields and the Adler-32 trailer require: 258 becomes 0,
// 0, 1, 2.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The type must have four characters. The length counts the body alone while the CRC covers type
// and body, hence the start mark after the length.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
  PutU32(out, static_cast<uint32_t>(body.size()));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  PutU32(out, Crc32(out.data() + start, out.size() - start));
}

/// zlib stream of stored blocks: a valid deflate stream that any decoder reads.
std::vector<uint8_t> ZlibStored(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> z{0x78, 0x01};
  // A stored block keeps its length in 16 bits, so this is the largest one.
  constexpr size_t kBlock = 65535;
  size_t at = 0;
  // Runs at least once, so empty input still gets its final block. For 70000 bytes the blocks are
  // 65535 bytes with flag 0, then 4465 with flag 1.
  do {
    size_t n = std::min(kBlock, raw.size() - at);
    bool last = at + n == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n & 0xFF));
    z.push_back(static_cast<uint8_t>(n >> 8));
    // The length is repeated with its bits inverted, which decoders check.
    z.push_back(static_cast<uint8_t>(~n & 0xFF));
    z.push_back(static_cast<uint8_t>((~n >> 8) & 0xFF));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
             raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  } while (at < raw.size());
  // Adler-32. Reducing after every byte keeps both sums below 65521, so each fits its 16-bit half.
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutU32(z, (b << 16) | a);
  return z;
}

}  // namespace

// Expects width * height * 4 bytes and does not check it; WritePngRgba does so before calling.
std::vector<uint8_t> EncodePngRgba(int width, int height, const std::vector<uint8_t>& rgba) {
  auto w = static_cast<size_t>(width), h = static_cast<size_t>(height);
  std::vector<uint8_t> raw;
  // One filter byte per row: a 2 by 2 image takes 2 * (8 + 1) = 18 bytes.
  raw.reserve(h * (w * 4 + 1));
  for (size_t y = 0; y < h; ++y) {
    raw.push_back(0);  // filter: none
    auto row = rgba.begin() + static_cast<std::ptrdiff_t>(y * w * 4);
    raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(w * 4));
  }
  std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutU32(header, static_cast<uint32_t>(width));
  PutU32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no filter, no interlace
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", ZlibStored(raw));
  PutChunk(png, "IEND", {});
  return png;
}

bool WritePngRgba(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                  std::string* error) {
  // Signs are tested first because a negative size would wrap in the cast; the product is then
  // formed in size_t rather than int.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    if (error) *error = "the image is empty or its pixels do not match its size";
    return false;
  }
  std::vector<uint8_t> png = EncodePngRgba(width, height, rgba);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closing flushes buffered bytes, so a late write failure shows in the test below.
  out.close();
  if (!out) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace App
