#pragma once
#include "engine/core/math.hpp"

namespace Engine {

class World;

/// The drawable area as the platform reports it through `Input` (pixels and dots per inch).
struct Screen {
  /// Pixels, at least 1 × 1.
  static Vec2 Size(World& world);
  static float Width(World& world) { return Size(world).x; }
  static float Height(World& world) { return Size(world).y; }
  /// Dots per inch.
  static float Dpi(World& world);
  /// The same for the current world.
  static float Width();
  static float Height();
  static float Dpi();
};

}  // namespace Engine
