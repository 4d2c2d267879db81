/*
 * Decodes just enough PNG to check an encoder independently: chunks are walked and their CRCs
 * verified, IDAT bodies are joined into one zlib stream, its stored blocks are unpacked, and the
 * rows lose their filter byte. Each failed check returns early with its reason in the image. Only
 * 8-bit RGBA with unfiltered rows gets through.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace PngTest {

/// What a PNG of stored deflate blocks holds, decoded by hand (no zlib in the tests).
struct Image {
  bool ok = false;
  // Set by the first failed check, and ok then stays false; width and height may already be filled
  // in.
  std::string problem;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows top to bottom
};

inline uint32_t ReadU32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Reflected CRC-32 worked out one bit at a time, lowest bit first, so no lookup table is needed.
inline uint32_t Crc(const uint8_t* data, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= data[i];
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return ~c;
}

inline Image Decode(const std::vector<uint8_t>& png) {
  Image img;
  const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (png.size() < 8 || !std::equal(signature, signature + 8, png.begin()))
    return img.problem = "signature", img;
  std::vector<uint8_t> z;
  size_t at = 8;
  bool ended = false;
  while (at + 12 <= png.size()) {
    uint32_t n = ReadU32(&png[at]);
    if (at + 12 + n > png.size()) return img.problem = "chunk overruns the file", img;
    std::string type(png.begin() + at + 4, png.begin() + at + 8);
    // The CRC spans type and data but not the length field: for a 13-byte IHDR at offset 8 it
    // covers the 17 bytes from 12 and is stored at 29.
    if (Crc(&png[at + 4], n + 4) != ReadU32(&png[at + 8 + n]))
      return img.problem = "bad CRC in " + type, img;
    const uint8_t* body = &png[at + 8];
    if (type == "IHDR") {
      img.width = static_cast<int>(ReadU32(body));
      img.height = static_cast<int>(ReadU32(body + 4));
      if (body[8] != 8 || body[9] != 6) return img.problem = "not 8-bit RGBA", img;
    } else if (type == "IDAT") {
      z.insert(z.end(), body, body + n);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + n;
  }
  if (!ended) return img.problem = "no IEND", img;
  if (z.size() < 6 || z[0] != 0x78) return img.problem = "no zlib header", img;
  std::vector<uint8_t> raw;
  size_t p = 2;
  for (;;) {
    if (p + 5 > z.size()) return img.problem = "truncated block", img;
    bool last = z[p] & 1;
    if ((z[p] >> 1) != 0) return img.problem = "not a stored block", img;
    uint16_t len = static_cast<uint16_t>(z[p + 1] | (z[p + 2] << 8));
    uint16_t nlen = static_cast<uint16_t>(z[p + 3] | (z[p + 4] << 8));
    // The ~ promotes to int, so without the cast ~26 would be -27 and never equal the stored
    // 0xFFE5.
    if (static_cast<uint16_t>(~len) != nlen) return img.problem = "bad block length", img;
    raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(p + 5),
               z.begin() + static_cast<std::ptrdiff_t>(p + 5 + len));
    p += 5 + len;
    if (last) break;
  }
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  if (p + 4 > z.size() || ReadU32(&z[p]) != ((b << 16) | a))
    return img.problem = "bad Adler-32", img;
  // A row is one filter byte plus four bytes per pixel, so a 3x2 image must unpack to 13 * 2 = 26
  // bytes.
  size_t stride = static_cast<size_t>(img.width) * 4 + 1;
  if (raw.size() != stride * static_cast<size_t>(img.height))
    return img.problem = "wrong pixel count", img;
  for (size_t y = 0; y < static_cast<size_t>(img.height); ++y) {
    if (raw[y * stride] != 0) return img.problem = "filtered row", img;
    img.rgba.insert(img.rgba.end(), raw.begin() + static_cast<std::ptrdiff_t>(y * stride + 1),
                    raw.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride));
  }
  img.ok = true;
  return img;
}

}  // namespace PngTest
