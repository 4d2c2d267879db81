#pragma once
#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/core/world.hpp"

namespace Engine {

/// The world's look: sky, ambient light, fog, shadows. Made on first use by
/// `World::Get<RenderSettings>()`; colours are display sRGB.
class RenderSettings final : public WorldService {
 public:
  explicit RenderSettings(World&) {}

  /// Colour of the sky straight up; the horizon and the fog take the main camera's background.
  Color skyZenith{0.24f, 0.52f, 0.93f, 1};
  /// Hemispheric ambient: light from the sky above and bounced from the ground below.
  Color ambientSky{0.62f, 0.72f, 0.86f, 1};
  Color ambientGround{0.45f, 0.40f, 0.36f, 1};
  /// Multiplies both ambient colours.
  float ambientIntensity = 0.75f;
  /// Used when the world has no active `Light`: the direction the sunlight travels.
  Vec3 sunDirection{-0.35f, -0.85f, 0.4f};
  /// The fallback sun's colour and strength.
  Color sunColor{1.0f, 0.96f, 0.88f, 1};
  float sunIntensity = 1;
  /// Distances from the camera, metres, between which the fog thickens to full.
  float fogStart = 25;
  float fogEnd = 90;
  /// Switches for the fog and the sun's shadow map.
  bool fog = true;
  bool shadows = true;
  /// How far from the camera objects cast shadows, metres.
  float shadowDistance = 40;
  /// 0 no darkening in shadow, 1 the sunlight fully blocked.
  float shadowStrength = 0.8f;
};

}  // namespace Engine
