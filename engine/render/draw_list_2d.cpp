/*
 * Turns shapes, images and bands into one flat vertex array and the draw commands that cover it.
 * The Add methods place their corners through toCanvas and pass quads to Push, which extends the
 * last command where the textures allow, so drawing order is kept. Shape vertices carry distances
 * in local units for cutting the outline; image vertices carry texture coordinates. Commands hold
 * plain image pointers, so an image must live until the list has been drawn or cleared.
 */
#include "engine/render/draw_list_2d.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Engine {

namespace {

std::atomic<uint64_t> nextImageId{1};

Vec2 Apply(const Mat4& m, Vec2 p) {
  Vec4 r = m * Vec4(p.x, p.y, 0, 1);
  return {r.x, r.y};
}

/// Canvas pixels per local unit, the larger of the two axes.
float PixelsPerUnit(const Mat4& m) {
  return std::max(glm::length(Vec2(m[0].x, m[0].y)), glm::length(Vec2(m[1].x, m[1].y)));
}

/// Room for the anti-aliased edge outside the shape: a pixel and a half.
constexpr float kEdgePixels = 1.5f;

}  // namespace

Image2D::Image2D() : id(nextImageId++) {}

void DrawList2D::Clear() {
  vertices_.clear();
  commands_.clear();
}

void DrawList2D::Push(const Image2D* texture, const Vertex2D (&quad)[4]) {
  // A shape fits any command, and an untextured command takes on the first texture that joins it.
  // Shape, image A, shape, image A thus become one draw of 24 vertices; an image B would start a
  // second.
  bool merge = !commands_.empty() &&
               (!texture || !commands_.back().texture || commands_.back().texture == texture);
  if (!merge) commands_.push_back({texture, static_cast<uint32_t>(vertices_.size()), 0});
  if (texture && !commands_.back().texture) commands_.back().texture = texture;
  for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(quad[i]);
  commands_.back().vertexCount += 6;
}

void DrawList2D::AddShape(const Mat4& toCanvas, const Rect& rect, const Shape2D& shape, Color color,
                          const Rect* visible) {
  float ppu = PixelsPerUnit(toCanvas);
  // Written as a negation so that a NaN scale is rejected too; a near-zero one would blow up the
  // division by ppu below.
  if (!(ppu > 1e-6f) || color.a <= 0) return;
  Vec2 half = rect.Size() * 0.5f;
  if (half.x <= 0 || half.y <= 0) return;
  Vec2 centre = rect.Center();
  float shortest = std::min(half.x, half.y);
  float radius = 0, band = 0;
  switch (shape.kind) {
    case Shape2D::Kind::Rectangle:
      break;
    case Shape2D::Kind::RoundedRect:
      radius = std::clamp(shape.cornerRadius, 0.0f, shortest);
      break;
    case Shape2D::Kind::Circle:
      radius = shortest;
      break;
    case Shape2D::Kind::Ring:
      radius = shortest;
      band = std::clamp(shape.thickness, 0.0f, shortest);
      if (band <= 0) return;
      break;
  }
  Rect q = visible ? *visible : rect;
  q.min = glm::max(q.min, rect.min);
  q.max = glm::min(q.max, rect.max);
  if (q.min.x >= q.max.x || q.min.y >= q.max.y) return;
  // Widen the quad for the soft edge, except where `visible` cuts the shape.
  float m = kEdgePixels / ppu;
  // At 2 pixels per unit m is 0.75: a rect from 0 to 100 with visible ending at 40 gives a quad
  // from -0.75 to exactly 40.
  if (q.min.x <= rect.min.x) q.min.x -= m;
  if (q.min.y <= rect.min.y) q.min.y -= m;
  if (q.max.x >= rect.max.x) q.max.x += m;
  if (q.max.y >= rect.max.y) q.max.y += m;
  Vec4 params(half.x, half.y, radius, band);
  Vec2 corners[4] = {q.min, {q.max.x, q.min.y}, q.max, {q.min.x, q.max.y}};
  Vertex2D quad[4];
  for (int i = 0; i < 4; ++i) {
    quad[i].position = Apply(toCanvas, corners[i]);
    // Measured from the centre of the whole rect, not of the visible part, so a partly filled bar
    // keeps the full shape's outline.
    quad[i].local = corners[i] - centre;
    quad[i].color = color.ToVec4();
    quad[i].shape = params;
    quad[i].mode = 0;
  }
  Push(nullptr, quad);
}

void DrawList2D::AddImage(const Mat4& toCanvas, const Rect& rect, const Rect& uv,
                          const Image2D& image, Color color) {
  if (color.a <= 0 || rect.Width() <= 0 || rect.Height() <= 0) return;
  Vec2 corners[4] = {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
  // Corners start at the bottom left with y up, while v runs down from the top row, so the first
  // corner takes uv.max.y.
  Vec2 uvs[4] = {{uv.min.x, uv.max.y}, uv.max, {uv.max.x, uv.min.y}, uv.min};
  Vertex2D quad[4];
  for (int i = 0; i < 4; ++i) {
    quad[i].position = Apply(toCanvas, corners[i]);
    quad[i].uv = uvs[i];
    quad[i].color = color.ToVec4();
    quad[i].mode = 1;
  }
  Push(&image, quad);
}

void DrawList2D::AddPolyline(const Mat4& toCanvas, const std::vector<Vec2>& points,
                             float startWidth, float endWidth, Color startColor, Color endColor) {
  size_t n = points.size();
  float ppu = PixelsPerUnit(toCanvas);
  if (n < 2 || !(ppu > 1e-6f)) return;
  float m = kEdgePixels / ppu;
  auto segmentNormal = [&](size_t i) {
    Vec2 d = Normalize(points[i + 1] - points[i]);
    return Vec2(-d.y, d.x);
  };
  // Mitred joints: one strip, so a translucent band does not darken where segments meet.
  std::vector<Vec2> normals(n);
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = i > 0 ? segmentNormal(i - 1) : segmentNormal(0);
    Vec2 b = i + 1 < n ? segmentNormal(i) : segmentNormal(n - 2);
    Vec2 mid = Normalize(a + b);
    // Where the path doubles straight back the two normals cancel; the outgoing one replaces a
    // direction that came out too short.
    if (glm::length(mid) < 0.5f) mid = b;
    // Lengthening by 1/cosine keeps the band's width through a bend: a right angle gives 0.707 and
    // a joint 1.41 times as long. The floor of 0.5 limits sharp bends to twice the straight
    // offset.
    float cosine = std::max(0.5f, std::fabs(glm::dot(mid, b)));
    normals[i] = mid / cosine;
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    // Progress goes by point index, not by length: with three points the middle one gets the
    // half-way width and colour however uneven the segments are.
    float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
    float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
    float h0 = std::max(0.0f, Lerp(startWidth, endWidth, t0)) * 0.5f;
    float h1 = std::max(0.0f, Lerp(startWidth, endWidth, t1)) * 0.5f;
    Vec4 c0 = Color::Lerp(startColor, endColor, t0).ToVec4();
    Vec4 c1 = Color::Lerp(startColor, endColor, t1).ToVec4();
    struct Side {
      Vec2 p;
      float across;
      float half;
      Vec4 color;
    } sides[4] = {{points[i] - normals[i] * (h0 + m), -(h0 + m), h0, c0},
                  {points[i + 1] - normals[i + 1] * (h1 + m), -(h1 + m), h1, c1},
                  {points[i + 1] + normals[i + 1] * (h1 + m), h1 + m, h1, c1},
                  {points[i] + normals[i] * (h0 + m), h0 + m, h0, c0}};
    Vertex2D quad[4];
    for (int k = 0; k < 4; ++k) {
      quad[k].position = Apply(toCanvas, sides[k].p);
      // Only the distance across the band matters; the length is open-ended.
      quad[k].local = Vec2(0, sides[k].across);
      quad[k].shape = Vec4(1e6f, sides[k].half, 0, 0);
      quad[k].color = sides[k].color;
      quad[k].mode = 0;
    }
    Push(nullptr, quad);
  }
}

}  // namespace Engine
