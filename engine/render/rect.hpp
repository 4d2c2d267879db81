#pragma once
#include "engine/core/math.hpp"

namespace Engine {

/// An axis-aligned rectangle: `min` is the bottom-left corner, `max` the top-right (y up).
struct Rect {
  /// Bottom-left and top-right corners.
  Vec2 min{0};
  Vec2 max{0};

  /// An empty rectangle at the origin, or one from two corners.
  constexpr Rect() = default;
  constexpr Rect(Vec2 minCorner, Vec2 maxCorner) : min(minCorner), max(maxCorner) {}
  /// From the bottom-left corner and a size.
  static Rect FromSize(Vec2 position, Vec2 size) { return {position, position + size}; }

  Vec2 Size() const { return max - min; }
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  /// Inside or on the edge.
  bool Contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  /// The point at normalised coordinates (0,0 bottom-left, 1,1 top-right).
  Vec2 PointAt(Vec2 normalized) const { return min + Size() * normalized; }
  /// Same corners.
  bool operator==(const Rect&) const = default;
};

}  // namespace Engine
