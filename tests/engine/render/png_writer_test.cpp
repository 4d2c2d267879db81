/*
 * Encodes images as PNG and reads them back with a small decoder written here, so the writer is
 * not checked against its own code. Inflate() walks the chunks, compares the checksums and returns
 * the raw rows, which are then matched with the source pixels. It understands stored deflate
 * blocks only. Refused sizes and writing to disk are tested separately.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/png_writer.hpp"

using namespace Engine;

namespace {

// Reads a big-endian number, the byte order of PNG fields. The casts come before the shifts
// because a byte is promoted to a signed int, which a shift by 24 could overflow. Four bytes must
// exist from `at` on.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
         static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

// The CRC-32 that PNG uses, worked out bit by bit without a table.
uint32_t Crc(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

/// Walks the chunks, checks every CRC and returns the inflated image data of stored blocks.
std::vector<uint8_t> Inflate(const std::vector<uint8_t>& png, int& width, int& height) {
  std::vector<uint8_t> zlib;
  size_t at = 8;
  // An empty chunk takes 12 bytes: length, type and CRC. The walk starts at 8, behind the
  // signature.
  while (at + 12 <= png.size()) {
    uint32_t len = U32(png, at);
    std::string type(png.begin() + static_cast<long>(at) + 4,
                     png.begin() + static_cast<long>(at) + 8);
    // The CRC covers type and data but not the length field, hence the start at + 4 and the size
    // len + 4.
    EXPECT_EQ(U32(png, at + 8 + len), Crc(png.data() + at + 4, len + 4)) << type;
    if (type == "IHDR") {
      width = static_cast<int>(U32(png, at + 8));
      height = static_cast<int>(U32(png, at + 12));
    }
    if (type == "IDAT")
      zlib.insert(zlib.end(), png.begin() + static_cast<long>(at) + 8,
                  png.begin() + static_cast<long>(at + 8 + len));
    at += 12 + len;
  }
  std::vector<uint8_t> raw;
  // Skips the two-byte zlib header. Each stored block then has five bytes of its own: a flag byte,
  // the length and its complement, both low byte first.
  size_t p = 2;
  for (bool last = false; !last && p + 5 <= zlib.size();) {
    last = zlib[p] & 1;
    EXPECT_EQ(zlib[p] >> 1, 0) << "stored block";
    size_t len = zlib[p + 1] | static_cast<size_t>(zlib[p + 2]) << 8;
    size_t nlen = zlib[p + 3] | static_cast<size_t>(zlib[p + 4]) << 8;
    EXPECT_EQ(len ^ 0xFFFF, nlen);
    raw.insert(raw.end(), zlib.begin() + static_cast<long>(p + 5),
               zlib.begin() + static_cast<long>(p + 5 + len));
    p += 5 + len;
  }
  uint32_t a = 1, b = 0;
  // The second sum needs the first one already updated, so the order around the comma matters.
  for (uint8_t v : raw) a = (a + v) % 65521, b = (b + a) % 65521;
  EXPECT_EQ(U32(zlib, p), (b << 16) | a) << "Adler-32";
  return raw;
}

TEST(PngWriterTest, EncodesRowsInStoredBlocksThatDecodeBack) {
  // 200 × 100 RGBA is 80 KB: more than one 64 KB stored block.
  const int w = 200, h = 100;
  std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7 + i / 13);
  std::vector<uint8_t> png = EncodePng(w, h, rgba);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
            (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  int rw = 0, rh = 0;
  std::vector<uint8_t> raw = Inflate(png, rw, rh);
  EXPECT_EQ(rw, w);
  EXPECT_EQ(rh, h);
  // Each row is one filter byte plus 800 bytes of pixels: 801 × 100 = 80100.
  ASSERT_EQ(raw.size(), static_cast<size_t>((w * 4 + 1) * h));
  for (int y = 0; y < h; ++y) {
    EXPECT_EQ(raw[static_cast<size_t>(y * (w * 4 + 1))], 0) << "no filter";
    EXPECT_TRUE(std::equal(rgba.begin() + y * w * 4, rgba.begin() + (y + 1) * w * 4,
                           raw.begin() + y * (w * 4 + 1) + 1));
  }
}

TEST(PngWriterTest, RefusesMismatchedSizesAndUnwritablePaths) {
  // 2 × 2 pixels need 16 bytes, so 15 is one short.
  EXPECT_TRUE(EncodePng(2, 2, std::vector<uint8_t>(15)).empty());
  EXPECT_TRUE(EncodePng(0, 2, {}).empty());
  EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", 1, 1, {0, 0, 0, 255}));
  auto path = std::filesystem::temp_directory_path() / "tk_png_writer_test.png";
  EXPECT_TRUE(WritePng(path.string(), 1, 1, {10, 20, 30, 255}));
  // Signature, IHDR and IEND alone take 8 + 25 + 12 = 45 bytes.
  EXPECT_GT(std::filesystem::file_size(path), 50u);
  std::filesystem::remove(path);
}

}  // namespace
