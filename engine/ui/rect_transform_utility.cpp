/*
 * Maps screen points back into a rectangle's own units by inverting the x, y part of its screen
 * matrix. Both rectangle queries take a fresh Pose, reject elements off canvas and then rely on
 * InverseMap.
 */
#include "engine/ui/rect_transform_utility.hpp"

#include <cmath>

#include "engine/ui/rect_transform.hpp"

namespace Engine {

bool RectTransformUtility::InverseMap(const Mat4& m, Vec2 screen, Vec2& local) {
  // Screen x, y of a local point: a 2 × 2 linear map plus a translation.
  float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  float det = a * d - b * c;
  float size = std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d)});
  // The limit grows with the square of the matrix entries, as the determinant does. The negated
  // comparison also rejects a NaN determinant.
  if (!(std::fabs(det) > 1e-9f * std::max(1.0f, size * size))) return false;
  Vec2 p = screen - Vec2(m[3][0], m[3][1]);
  // Cramer's rule: with a pure scale of 2 the determinant is 4, and an offset of (10, 6) gives (5,
  // 3).
  Vec2 out((d * p.x - b * p.y) / det, (a * p.y - c * p.x) / det);
  if (!std::isfinite(out.x) || !std::isfinite(out.y)) return false;
  local = out;
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vec2 screenPoint,
                                                              const Camera* camera,
                                                              Vec2& localPoint) {
  (void)camera;
  RectPose pose = rect.Pose();
  if (!pose.onCanvas) return false;
  return InverseMap(pose.toScreen, screenPoint, localPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                                        const Camera* camera) {
  (void)camera;
  RectPose pose = rect.Pose();
  Vec2 local;
  // Testing in local units keeps the check exact for turned or scaled elements, where a
  // screen-aligned box would not fit.
  return pose.onCanvas && InverseMap(pose.toScreen, screenPoint, local) &&
         pose.rect.Contains(local);
}

}  // namespace Engine
