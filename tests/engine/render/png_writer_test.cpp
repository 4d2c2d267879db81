/*
 * Encodes generated pixels with `EncodePng`, decodes the bytes with the test support decoder and
 * compares the two. It also checks that bad sizes give an empty result, and that `WritePng`
 * reports through its return value whether the path could be written.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/png_writer.hpp"
#include "support/png_test_support.hpp"
#include "support/temp_dir.hpp"

using namespace Engine;

namespace {

TEST(PngWriterTest, EncodesPixelsThatDecodeBackCompressed) {
  struct Case {
    const char* what;
    bool opaque;
    int channels;
  };
  for (const Case& c : {Case{"opaque pixels go out as RGB", true, 3},
                        Case{"any transparency keeps RGBA", false, 4}}) {
    SCOPED_TRACE(c.what);
    // A gradient with flat areas, like a chart or a screenshot.
    const int w = 200, h = 100;
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
        p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y * 2);
        // In the transparent case alpha is 255 up to x = 49 and equals x from 50 to 199, so both
        // kinds of pixel occur.
        p[2] = x > 120 ? 200 : 30, p[3] = c.opaque || x < 50 ? 255 : static_cast<uint8_t>(x);
      }
    std::vector<uint8_t> png = EncodePng(w, h, rgba);
    PngTest::Image image = PngTest::Decode(png);
    ASSERT_TRUE(image.ok) << image.problem;
    EXPECT_EQ(image.width, w);
    EXPECT_EQ(image.height, h);
    EXPECT_EQ(image.channels, c.channels);
    EXPECT_EQ(image.rgba, rgba);
    // The raw image is 80000 bytes, so the file must stay under 8000.
    EXPECT_LT(png.size(), rgba.size() / 10) << "deflated";
  }
}

TEST(PngWriterTest, RefusesMismatchedSizesAndUnwritablePaths) {
  // A 2 by 2 image needs 16 bytes, so 15 is one short.
  EXPECT_TRUE(EncodePng(2, 2, std::vector<uint8_t>(15)).empty());
  EXPECT_TRUE(EncodePng(0, 2, {}).empty());
  EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", 1, 1, {0, 0, 0, 255}));
  TestSupport::TempDir scratch;
  std::string path = scratch.File("one.png");
  EXPECT_TRUE(WritePng(path, 1, 1, {10, 20, 30, 255}));
  // Signature, header and end chunk alone take 45 bytes, so a larger file also holds pixel data.
  EXPECT_GT(std::filesystem::file_size(path), 50u);
}

}  // namespace
