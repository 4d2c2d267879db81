/*
 * Checks the PNG writer by decoding its output with a separate reader, and checks that bad sizes
 * and paths yield false plus a usable message.
 */
#include "app/png_writer.hpp"

#include <gtest/gtest.h>

#include "tests/app/png_test_support.hpp"

namespace {

std::vector<uint8_t> Pattern(int w, int h) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  // The i / 13 term stops the bytes repeating every 256: index 0 gives 0, index 256 gives 19.
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7 + i / 13);
  return rgba;
}

TEST(PngWriter, WritesImagesAnyDecoderReadsBack) {
  struct Case {
    int w, h;
  };
  // One pixel; a few rows; more than one 64 KiB stored block.
  for (Case c : {Case{1, 1}, Case{3, 2}, Case{200, 120}}) {
    std::vector<uint8_t> rgba = Pattern(c.w, c.h);
    PngTest::Image img = PngTest::Decode(App::EncodePngRgba(c.w, c.h, rgba));
    ASSERT_TRUE(img.ok) << c.w << "x" << c.h << ": " << img.problem;
    EXPECT_EQ(img.width, c.w);
    EXPECT_EQ(img.height, c.h);
    EXPECT_EQ(img.rgba, rgba);
  }
}

TEST(PngWriter, RefusesMismatchedPixelsAndUnwritablePaths) {
  std::string error;
  // 2x2 needs 16 bytes, so 15 is one short; the next call's 4 bytes do fit 1x1, leaving the path
  // to fail.
  EXPECT_FALSE(App::WritePngRgba("/tmp/never.png", 2, 2, std::vector<uint8_t>(15), &error));
  EXPECT_NE(error.find("do not match"), std::string::npos) << error;
  EXPECT_FALSE(App::WritePngRgba("/no/such/folder/x.png", 1, 1, std::vector<uint8_t>(4), &error));
  EXPECT_NE(error.find("/no/such/folder/x.png"), std::string::npos) << error;
}

}  // namespace
