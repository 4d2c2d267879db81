#pragma once
#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace Engine {

/// A viewpoint. Its transform's +z looks into the screen and +x points to the screen's right.
class Camera : public Component {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  float fieldOfView = 60;  ///< Vertical, degrees.
  float nearClip = 0.3f;
  float farClip = 500;
  Color background{0.55f, 0.78f, 0.95f, 1};
  /// The scene's main camera, the one drawn and the one gameplay reads axes from.
  bool isMain = true;

  /// The first active main camera of the world, else the first active camera; or nullptr.
  static Camera* Main(World& world);
  /// World direction the camera looks along (+z of its transform).
  Vec3 Forward() const;
  /// World direction of the screen's right (+x of its transform).
  Vec3 Right() const;
  /// World to view space, mirrored so that GL's right-handed projection keeps +x on the right.
  Mat4 ViewMatrix() const;
  /// GL projection for a width/height ratio.
  Mat4 ProjectionMatrix(float aspect) const;
};

}  // namespace Engine
