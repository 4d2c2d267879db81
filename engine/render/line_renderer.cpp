/*
 * Stores a line's points and turns them into camera-facing triangles in world space, appended to
 * the render queue.
 */
#include "engine/render/line_renderer.hpp"

#include "engine/core/game_object.hpp"

namespace Engine {

void LineRenderer::SetPositionCount(int count) {
  positions_.resize(static_cast<size_t>(std::max(0, count)), Vec3(0));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index >= 0 && index < PositionCount()) positions_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index >= 0 && index < PositionCount()) return positions_[static_cast<size_t>(index)];
  return Vec3(0);
}

void LineRenderer::Collect(RenderQueue& queue) const {
  // Fewer than two points make no segment, and a single one would also make n - 1 zero in the
  // divisions below.
  if (space == LineSpace::Ui || positions_.size() < 2) return;
  const Transform& t = GetTransform();
  std::vector<Vec3> points;
  points.reserve(positions_.size());
  for (Vec3 p : positions_) points.push_back(space == LineSpace::Local ? t.TransformPoint(p) : p);
  float tint = 1;
  // Only the material's alpha is used; its colour does not tint the line.
  if (const Material* m = SharedMaterial()) tint = m->color.a;
  size_t n = points.size();
  // Takes the direction from both neighbours (one at the ends), so adjoining segments compute the
  // same edge at their shared point and the band has no gaps.
  auto side = [&](size_t i) {
    Vec3 dir = Normalize(points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0]);
    Vec3 toEye = Normalize(queue.viewPoint - points[i]);
    return Normalize(glm::cross(dir, toEye));
  };
  for (size_t i = 0; i + 1 < n; ++i) {
    // Counted by index, not distance: with 5 points, point 1 is at 0.25 however far apart they
    // lie.
    float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
    float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
    Vec3 s0 = side(i) * (WidthAt(t0) * 0.5f), s1 = side(i + 1) * (WidthAt(t1) * 0.5f);
    Color c0 = ColorAt(t0), c1 = ColorAt(t1);
    c0.a *= tint;
    c1.a *= tint;
    LineVertex a{points[i] - s0, c0}, b{points[i] + s0, c0};
    LineVertex c{points[i + 1] + s1, c1}, d{points[i + 1] - s1, c1};
    queue.lineTriangles.insert(queue.lineTriangles.end(), {a, b, c, a, c, d});
  }
}

}  // namespace Engine
