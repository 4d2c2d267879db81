/*
 * Checks generated star images by sampling their alpha, and checks that the images are cached.
 * StarTexture takes a size and an outline width, where 0 means filled, and returns a reference
 * that the tests compare by address.
 */
#include <gtest/gtest.h>

#include "engine/render/draw_list_2d.hpp"
#include "engine/ui/star_texture.hpp"

using Engine::Image2D;
using Engine::StarTexture;

namespace {

uint8_t AlphaAt(const Image2D& image, float x, float y) {
  // x, y as fractions from the bottom left.
  int col = static_cast<int>(x * static_cast<float>(image.width - 1));
  // Rows are stored from the top down, so y is flipped: 0 gives the last row and 1 the first.
  int row = image.height - 1 - static_cast<int>(y * static_cast<float>(image.height - 1));
  return image.rgba[(static_cast<size_t>(row) * image.width + col) * 4 + 3];
}

TEST(StarShape, AFilledStarCoversItsBodyAndTipsButNotTheGapsBetween) {
  const Image2D& star = StarTexture(200, 0);
  EXPECT_GE(star.width, 200);
  EXPECT_EQ(AlphaAt(star, 0.5f, 0.5f), 255) << "the middle";
  EXPECT_EQ(AlphaAt(star, 0.5f, 0.82f), 255) << "the top tip";
  EXPECT_EQ(AlphaAt(star, 0.05f, 0.05f), 0) << "a corner";
  EXPECT_EQ(AlphaAt(star, 0.5f, 0.12f), 0) << "between the two lower tips";
  EXPECT_EQ(AlphaAt(star, 0.2f, 0.85f), 0) << "between the top and the upper left tips";
  int soft = 0;
  // Starts at the first alpha byte and steps by one four-byte pixel, counting those that are
  // partly covered.
  for (size_t i = 3; i < star.rgba.size(); i += 4) soft += star.rgba[i] > 0 && star.rgba[i] < 255;
  EXPECT_GT(soft, 100) << "an anti-aliased edge";
}

TEST(StarShape, AnOutlineIsHollowAndTexturesAreMadeOncePerSize) {
  const Image2D& ring = StarTexture(200, 12);
  EXPECT_EQ(AlphaAt(ring, 0.5f, 0.5f), 0) << "hollow";
  EXPECT_EQ(AlphaAt(ring, 0.5f, 0.9f), 255) << "on the band near the top tip";
  EXPECT_EQ(&StarTexture(200, 12), &ring);
  EXPECT_EQ(&StarTexture(199, 12).rgba, &StarTexture(200, 12).rgba) << "close sizes share one";
  // The outline width is part of what identifies a cached image, so a filled star can't be handed
  // out for a hollow one.
  EXPECT_NE(&StarTexture(200, 0), &ring);
}

}  // namespace
