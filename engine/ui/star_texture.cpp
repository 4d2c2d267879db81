#include "engine/ui/star_texture.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "engine/render/draw_list_2d.hpp"

namespace Engine {

namespace {

constexpr float kInnerRatio = 0.5f;

/// The texture side used for a star drawn `pixels` wide: never smaller, at most a step above.
int Bucket(int pixels) {
  int side = 16;
  while (side < pixels && side < 1024) side += side / 2;  // 16, 24, 36, 54, 81, ...
  return side;
}

/// Signed distance in pixels from (x, y) to the star's outline, negative inside.
float SignedDistance(const float (&corners)[20], float x, float y) {
  float best = 1e9f;
  bool inside = false;
  for (int i = 0, j = 9; i < 10; j = i++) {
    float ax = corners[2 * j], ay = corners[2 * j + 1];
    float bx = corners[2 * i], by = corners[2 * i + 1];
    float ex = bx - ax, ey = by - ay;
    float t = std::clamp(((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    float dx = x - (ax + ex * t), dy = y - (ay + ey * t);
    best = std::min(best, dx * dx + dy * dy);
    if ((ay > y) != (by > y) && x < ax + (y - ay) / (by - ay) * ex) inside = !inside;
  }
  float d = std::sqrt(best);
  return inside ? -d : d;
}

std::unique_ptr<Image2D> Make(int side, int band) {
  auto image = std::make_unique<Image2D>();
  image->width = image->height = side;
  image->rgba.assign(static_cast<size_t>(side) * side * 4, 255);
  float corners[20];
  StarCorners(corners);
  // A pixel of margin so the edge's soft pixels are not cut by the texture's border.
  float scale = static_cast<float>(side) - 2;
  for (float& c : corners) c = 1 + c * scale;
  float half = static_cast<float>(band) * 0.5f;
  for (int row = 0; row < side; ++row) {
    for (int col = 0; col < side; ++col) {
      // Rows run from the top; the star's corners have y up.
      float d = SignedDistance(corners, static_cast<float>(col) + 0.5f,
                               static_cast<float>(side - row) - 0.5f);
      if (band > 0) d = std::fabs(d + half) - half;
      float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      image->rgba[(static_cast<size_t>(row) * side + col) * 4 + 3] =
          static_cast<uint8_t>(std::lround(coverage * 255));
    }
  }
  return image;
}

}  // namespace

void StarCorners(float (&xy)[20]) {
  // Tips reach the square's edges at the top; the star is centred on its own height.
  float outer = 0.5f;
  float inner = outer * kInnerRatio;
  float lowest = outer * std::cos(kPi / 5);  // the lower tips sit this far below the centre
  float cy = 0.5f + (lowest - outer) * 0.5f;
  for (int i = 0; i < 10; ++i) {
    float r = i % 2 == 0 ? outer : inner;
    float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
    xy[2 * i] = 0.5f + r * std::cos(a);
    xy[2 * i + 1] = cy + r * std::sin(a);
  }
}

const Image2D& StarTexture(int pixels, int band) {
  static std::map<std::pair<int, int>, std::unique_ptr<Image2D>> cache;
  int side = Bucket(std::max(pixels, 1));
  // The band scales with the side it is drawn at.
  int texBand = band > 0 ? std::max(1, static_cast<int>(std::lround(static_cast<float>(band) *
                                                                    side / std::max(pixels, 1))))
                         : 0;
  auto& slot = cache[{side, texBand}];
  if (!slot) slot = Make(side, texBand);
  return *slot;
}

}  // namespace Engine
