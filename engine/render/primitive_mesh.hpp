#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace Engine {

/// The built-in shapes. Sizes at scale 1: box 1 × 1 × 1; sphere 1 across; capsule and cylinder
/// 2 high and 1 across, along y; plane 10 × 10 in x and z, facing up. All are centred on
/// their object.
enum class PrimitiveType { Box = 0, Sphere = 1, Capsule = 2, Cylinder = 3, Plane = 4 };
/// Number of built-in shapes.
inline constexpr int kPrimitiveTypeCount = 5;

/// A faceted triangle list: three vertices per triangle, each with its face's normal, so the
/// surface shades flat. Triangles wind counter-clockwise seen from outside in world axes.
struct PrimitiveMesh {
  /// Position and face normal, object space.
  struct Vertex {
    Vec3 position;
    Vec3 normal;
  };
  /// Three per triangle.
  std::vector<Vertex> vertices;
  /// Axis-aligned bounds of the vertices.
  Vec3 boundsMin{0};
  Vec3 boundsMax{0};
};

/// The shape's mesh, built once and kept for the process.
const PrimitiveMesh& GetPrimitiveMesh(PrimitiveType type);

}  // namespace Engine
