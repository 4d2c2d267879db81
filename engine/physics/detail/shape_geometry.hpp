#pragma once
#include "engine/core/math.hpp"
#include "engine/physics/collider.hpp"

namespace Engine::detail {

/// A collider's shape with its object's scale applied, in world units.
struct ShapeGeometry {
  ColliderShape::Kind kind = ColliderShape::Kind::Box;
  Vec3 halfExtents{0.5f};  ///< Box.
  float radius = 0.5f;     ///< Sphere, capsule.
  float halfSegment = 0;   ///< Capsule: half the distance between the cap centres.
  int axis = 1;            ///< Capsule.

  /// The shape scaled by `scale` (the object's lossy scale).
  static ShapeGeometry Make(const ColliderShape& shape, Vec3 scale);
  /// Volume, m³ (the weight of the collider in its body's centre of mass).
  float Volume() const;
};

/// Where a collider sits in the world: the centre of its shape and its rotation.
struct Frame {
  Vec3 position{0};
  Quat rotation{kIdentity};
  Frame operator*(const Frame& local) const {
    return {position + rotation * local.position, glm::normalize(rotation * local.rotation)};
  }
  Frame Inverse() const {
    Quat inv = glm::inverse(rotation);
    return {inv * -position, inv};
  }
};

/// The point of the shape nearest to `point`; `point` itself when inside.
Vec3 ClosestPoint(const ShapeGeometry& shape, const Frame& frame, Vec3 point);
/// The point of the shape nearest to `local`, both in the shape's own frame.
Vec3 ClosestPointLocal(const ShapeGeometry& shape, Vec3 local);

}  // namespace Engine::detail
