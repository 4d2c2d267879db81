/*
 * Turns PNG bytes into RGBA rows so tests can look at pixels. DecodeFile reads the file and hands
 * it to Decode, which walks the chunks, checks their CRCs, joins and inflates the image data,
 * undoes the row filters and widens RGB to RGBA. The first problem ends the work and is returned
 * as text in the image instead of being thrown.
 */
#pragma once
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace PngTest {

/// What a PNG of 8-bit RGB or RGBA rows holds, checked chunk by chunk and inflated with zlib;
/// RGB comes out as opaque RGBA.
struct Image {
  // Set only as the last step; after a failure the sizes may already be filled in, but rgba is
  // still empty.
  bool ok = false;
  std::string problem;
  int width = 0;
  int height = 0;
  int channels = 0;           // 3 or 4, as stored
  std::vector<uint8_t> rgba;  // rows top to bottom
};

// PNG stores its numbers with the high byte first, so the bytes 0, 0, 1, 0 read as 256 on any
// host.
inline uint32_t ReadU32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Bitwise CRC-32 as PNG uses it: the register starts as all ones, takes each byte low bit first,
// and is inverted at the end.
inline uint32_t Crc(const uint8_t* data, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= data[i];
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return ~c;
}

/// Undoes PNG's row filters in place; false on an unknown filter type.
inline bool Unfilter(std::vector<uint8_t>& raw, size_t rowBytes, int height, int pixel,
                     std::vector<uint8_t>& out) {
  // Needs raw to hold height rows of one filter byte plus rowBytes. For two RGB pixels a row takes
  // 7 bytes, so row 1 starts at offset 7.
  out.assign(rowBytes * static_cast<size_t>(height), 0);
  for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
    uint8_t type = raw[y * (rowBytes + 1)];
    const uint8_t* in = &raw[y * (rowBytes + 1) + 1];
    uint8_t* row = &out[y * rowBytes];
    const uint8_t* above = y ? row - rowBytes : nullptr;
    for (size_t i = 0; i < rowBytes; ++i) {
      // The left neighbour is the same channel one pixel back, read from the decoded output, so
      // bytes must be rebuilt left to right and rows top to bottom. Neighbours outside the image
      // count as 0.
      int a = i >= static_cast<size_t>(pixel) ? row[i - pixel] : 0;
      int b = above ? above[i] : 0;
      int c = above && i >= static_cast<size_t>(pixel) ? above[i - pixel] : 0;
      int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
      // Picks the neighbour closest to p, with ties going to a, then b. For a=10, b=20, c=12, p is
      // 18 and the distances are 8, 2 and 6, so b wins.
      int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      int predicted[] = {0, a, b, (a + b) / 2, paeth};
      // Must come before the lookup, since predicted has entries only for types 0 to 4.
      if (type > 4) return false;
      // The cast keeps the sum modulo 256, as the filters require: 200 + 100 gives 44.
      row[i] = static_cast<uint8_t>(in[i] + predicted[type]);
    }
  }
  return true;
}

inline Image Decode(const std::vector<uint8_t>& png) {
  Image img;
  const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (png.size() < 8 || !std::equal(signature, signature + 8, png.begin()))
    return img.problem = "signature", img;
  std::vector<uint8_t> z;
  size_t at = 8;
  bool ended = false;
  // Twelve bytes is the smallest chunk: length, type and CRC at four bytes each, with an empty
  // body.
  while (at + 12 <= png.size()) {
    uint32_t n = ReadU32(&png[at]);
    if (at + 12 + n > png.size()) return img.problem = "chunk overruns the file", img;
    std::string type(png.begin() + at + 4, png.begin() + at + 8);
    // The CRC covers the type and the body but not the length, hence n + 4 bytes starting at the
    // type.
    if (Crc(&png[at + 4], n + 4) != ReadU32(&png[at + 8 + n]))
      return img.problem = "bad CRC in " + type, img;
    const uint8_t* body = &png[at + 8];
    if (type == "IHDR") {
      img.width = static_cast<int>(ReadU32(body));
      img.height = static_cast<int>(ReadU32(body + 4));
      if (body[8] != 8 || (body[9] != 6 && body[9] != 2))
        return img.problem = "not 8-bit RGB(A)", img;
      img.channels = body[9] == 6 ? 4 : 3;
    } else if (type == "IDAT") {
      // The image data is one zlib stream that may be split over several IDAT chunks, so the
      // pieces are joined before inflating.
      z.insert(z.end(), body, body + n);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + n;
  }
  if (!ended) return img.problem = "no IEND", img;
  size_t rowBytes = static_cast<size_t>(img.width) * static_cast<size_t>(img.channels);
  uLongf size = static_cast<uLongf>((rowBytes + 1) * static_cast<size_t>(img.height));
  std::vector<uint8_t> raw(size);
  if (uncompress(raw.data(), &size, z.data(), static_cast<uLong>(z.size())) != Z_OK)
    return img.problem = "not a zlib stream", img;
  // uncompress sets size to the bytes it really wrote, so too little data is caught here; too much
  // does not fit the buffer and fails in the call above.
  if (size != raw.size()) return img.problem = "wrong pixel count", img;
  std::vector<uint8_t> pixels;
  if (!Unfilter(raw, rowBytes, img.height, img.channels, pixels))
    return img.problem = "unknown row filter", img;
  if (img.channels == 4) {
    img.rgba = std::move(pixels);
  } else {
    for (size_t i = 0; i < pixels.size(); i += 3)
      img.rgba.insert(img.rgba.end(), {pixels[i], pixels[i + 1], pixels[i + 2], 255});
  }
  img.ok = true;
  return img;
}

/// `Decode` of the file at `path`; a file that cannot be read says so in `problem`.
inline Image DecodeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Image img;
    img.problem = path.string() + ": cannot be read";
    return img;
  }
  return Decode({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

}  // namespace PngTest
