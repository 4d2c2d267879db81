#pragma once
#include "engine/core/math.hpp"
#include "engine/render/rect.hpp"

namespace Engine {

class World;

/// Pixels at each edge of the screen that something covers (a notch, rounded corners, a
/// system bar): the HUD keeps out of them.
struct SafeInsets {
  float left = 0, right = 0, bottom = 0, top = 0;
};

/// The drawable area as the platform reports it through `Input` (pixels and dots per inch).
struct Screen {
  /// Pixels, at least 1 × 1.
  static Vec2 Size(World& world);
  static float Width(World& world) { return Size(world).x; }
  static float Height(World& world) { return Size(world).y; }
  /// Dots per inch.
  static float Dpi(World& world);
  /// What the platform says is covered; none until it says so (desktop windows).
  static void SetSafeInsets(World& world, SafeInsets insets);
  static SafeInsets GetSafeInsets(World& world);
  /// The screen less its insets, pixels from the bottom left; never smaller than 1 × 1 and
  /// always on the screen.
  static Rect SafeArea(World& world);
  /// The same for the current world.
  static float Width();
  static float Height();
  static float Dpi();
};

}  // namespace Engine
