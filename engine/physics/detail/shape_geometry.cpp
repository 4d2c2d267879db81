/*
 * Turns a collider's shape and scale into world-unit dimensions, and derives volume and nearest
 * points from them. Make comes first: the lower bound it puts on a radius keeps the later
 * divisions by distance away from zero.
 */
#include "engine/physics/detail/shape_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace Engine::detail {

namespace {
constexpr float kMinDimension = 1e-4f;
}  // namespace

ShapeGeometry ShapeGeometry::Make(const ColliderShape& shape, Vec3 scale) {
  Vec3 s = glm::abs(scale);
  ShapeGeometry g;
  g.kind = shape.kind;
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      g.halfExtents = glm::max(glm::abs(shape.size) * s * 0.5f, Vec3(kMinDimension));
      break;
    case ColliderShape::Kind::Sphere:
      // A sphere stays round, so the largest axis wins: radius 0.5 at scale (1, 2, 3) becomes 1.5.
      g.radius = std::max(std::fabs(shape.radius) * std::max({s.x, s.y, s.z}), kMinDimension);
      break;
    case ColliderShape::Kind::Capsule: {
      int a = std::clamp(shape.direction, 0, 2);
      float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
      g.axis = a;
      g.radius = std::max(std::fabs(shape.radius) * across, kMinDimension);
      // Height includes both caps: height 2 and radius 0.5 at scale 1 leave 0.5. A height below
      // the diameter gives 0, which is a plain sphere.
      g.halfSegment = std::max(std::fabs(shape.height) * s[a] * 0.5f - g.radius, 0.0f);
      break;
    }
  }
  return g;
}

float ShapeGeometry::Volume() const {
  switch (kind) {
    case ColliderShape::Kind::Box:
      return 8 * halfExtents.x * halfExtents.y * halfExtents.z;
    case ColliderShape::Kind::Sphere:
      return 4.0f / 3.0f * kPi * radius * radius * radius;
    case ColliderShape::Kind::Capsule:
      // Cylinder plus the two caps, which together form one sphere, with the common factor taken
      // out.
      return kPi * radius * radius * (2 * halfSegment + 4.0f / 3.0f * radius);
  }
  return 0;
}

Vec3 ClosestPoint(const ShapeGeometry& shape, const Frame& frame, Vec3 point) {
  Vec3 local = glm::inverse(frame.rotation) * (point - frame.position);
  return frame.position + frame.rotation * ClosestPointLocal(shape, local);
}

Vec3 ClosestPointLocal(const ShapeGeometry& shape, Vec3 local) {
  Vec3 nearest = local;
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      nearest = glm::clamp(local, -shape.halfExtents, shape.halfExtents);
      break;
    case ColliderShape::Kind::Sphere: {
      float d = glm::length(local);
      if (d > shape.radius) nearest = local * (shape.radius / d);
      break;
    }
    case ColliderShape::Kind::Capsule: {
      Vec3 onAxis(0);
      // Nearest point on the core segment; measured from there, the capsule behaves like a sphere.
      onAxis[shape.axis] = std::clamp(local[shape.axis], -shape.halfSegment, shape.halfSegment);
      Vec3 off = local - onAxis;
      float d = glm::length(off);
      if (d > shape.radius) nearest = onAxis + off * (shape.radius / d);
      break;
    }
  }
  return nearest;
}

}  // namespace Engine::detail
