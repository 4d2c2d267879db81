#pragma once
#include "engine/core/math.hpp"

namespace Engine {

class Camera;
class RectTransform;

/// Conversions between screen pixels (origin bottom-left, y up) and UI rectangles.
struct RectTransformUtility {
  /// The screen point in `rect`'s own units (pivot at the origin). `camera` is the press
  /// camera of the event; screen-space canvases fill their camera's view, so it does not
  /// change the mapping. False, with `localPoint` untouched, when `rect` is not on a canvas
  /// or is squashed flat (a zero scale) so no point maps back.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                 const Camera* camera, Vec2& localPoint);
  /// The screen point lies inside `rect`.
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                           const Camera* camera = nullptr);
  /// Solves `toScreen * (x, y, 0, 1) = screen` for (x, y); false when the plane is edge-on.
  static bool InverseMap(const Mat4& toScreen, Vec2 screenPoint, Vec2& localPoint);
};

}  // namespace Engine
