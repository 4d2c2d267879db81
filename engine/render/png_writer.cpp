/*
 * Turns an RGBA pixel buffer into the bytes of a PNG and can write them to disk. EncodePng picks
 * RGB or RGBA, filters the rows one by one into a single buffer, deflates that with zlib and wraps
 * each part in a length, type and CRC. Failure travels as an empty vector from Deflate through
 * EncodePng to WritePng, which turns it into false.
 */
#include "engine/render/png_writer.hpp"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <fstream>

namespace Engine {

namespace {

const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      // Reflected CRC-32, low bit first. For n = 128 seven shifts bring c to 1, and the eighth
      // step gives 0xEDB88320.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

// Returns the running value without the final inversion; Chunk applies that XOR itself.
uint32_t Crc(const uint8_t* data, size_t size, uint32_t crc = 0xFFFFFFFFu) {
  const auto& table = CrcTable();
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(std::vector<uint8_t>& out, const char type[5], const std::vector<uint8_t>& data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  // The CRC covers type and data but not the length, so it starts here, after the length is
  // written.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutU32(out, Crc(out.data() + start, out.size() - start) ^ 0xFFFFFFFFu);
}

// a is left, b above, c above left. Ties must go to a, then b, as decoders do. For a = 100, b =
// 50, c = 60: p = 90, the distances are 10, 40 and 30, so a wins.
uint8_t Paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

/// One row filtered each way PNG knows; the one with the smallest sum of absolute values
/// usually deflates best.
void FilterRow(const uint8_t* row, const uint8_t* above, size_t bytes, int pixel,
               std::vector<uint8_t>& out) {
  std::array<std::vector<uint8_t>, 5> tries;
  size_t best = 0;
  uint64_t bestCost = UINT64_MAX;
  for (size_t f = 0; f < tries.size(); ++f) {
    std::vector<uint8_t>& t = tries[f];
    t.resize(bytes);
    uint64_t cost = 0;
    for (size_t i = 0; i < bytes; ++i) {
      int a = i >= static_cast<size_t>(pixel) ? row[i - pixel] : 0;
      int b = above ? above[i] : 0;
      int c = above && i >= static_cast<size_t>(pixel) ? above[i - pixel] : 0;
      int predicted = f == 0 ? 0 : f == 1 ? a : f == 2 ? b : f == 3 ? (a + b) / 2 : Paeth(a, b, c);
      // Wraps modulo 256, which the decoder's addition undoes: 5 - 250 is stored as 11. The cost
      // reads the byte as signed, so 255 counts as 1.
      t[i] = static_cast<uint8_t>(row[i] - predicted);
      cost += std::abs(static_cast<int8_t>(t[i]));
    }
    // The strict comparison leaves ties with the lower filter number.
    if (cost < bestCost) bestCost = cost, best = f;
  }
  out.push_back(static_cast<uint8_t>(best));
  out.insert(out.end(), tries[best].begin(), tries[best].end());
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& raw) {
  // compressBound gives the worst case, so size goes in as capacity and comes back as the real
  // length.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> out(size);
  if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
    return {};
  out.resize(size);
  return out;
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return {};
  // Screenshots and charts are opaque: dropping alpha saves a quarter before deflating.
  bool opaque = true;
  for (size_t i = 3; i < rgba.size() && opaque; i += 4) opaque = rgba[i] == 255;
  const int pixel = opaque ? 3 : 4;
  std::vector<uint8_t> pixels;
  if (opaque) {
    pixels.reserve(rgba.size() / 4 * 3);
    for (size_t i = 0; i < rgba.size(); i += 4) pixels.insert(pixels.end(), &rgba[i], &rgba[i + 3]);
  }
  const std::vector<uint8_t>& source = opaque ? pixels : rgba;
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutU32(header, static_cast<uint32_t>(width));
  PutU32(header, static_cast<uint32_t>(height));
  // 8 bits, RGB or RGBA, deflate, adaptive filters, no interlace.
  header.insert(header.end(), {8, static_cast<uint8_t>(opaque ? 2 : 6), 0, 0, 0});
  Chunk(png, "IHDR", header);
  size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(pixel);
  std::vector<uint8_t> raw;
  raw.reserve((rowBytes + 1) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = source.data() + rowBytes * static_cast<size_t>(y);
    // The row above is passed unfiltered, because PNG predicts from the original bytes; the first
    // row has none and counts it as zeros.
    FilterRow(row, y > 0 ? row - rowBytes : nullptr, rowBytes, pixel, raw);
  }
  std::vector<uint8_t> data = Deflate(raw);
  if (data.empty()) return {};
  Chunk(png, "IDAT", data);
  Chunk(png, "IEND", {});
  return png;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> png = EncodePng(width, height, rgba);
  if (png.empty()) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Flushing here lets a late write error, such as a full disk, show in the result.
  return static_cast<bool>(file.flush());
}

}  // namespace Engine
