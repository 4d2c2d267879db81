#include "engine/render/primitive_mesh.hpp"

#include <array>
#include <cmath>

namespace Engine {

namespace {

class MeshBuilder {
 public:
  /// One flat triangle; its normal comes from its winding.
  void Triangle(Vec3 a, Vec3 b, Vec3 c) {
    Vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    if (len < 1e-9f) return;  // degenerate slivers at the poles
    n /= len;
    mesh_.vertices.push_back({a, n});
    mesh_.vertices.push_back({b, n});
    mesh_.vertices.push_back({c, n});
  }
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  PrimitiveMesh Finish() {
    Vec3 lo(1e30f), hi(-1e30f);
    for (const auto& v : mesh_.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    mesh_.boundsMin = lo;
    mesh_.boundsMax = hi;
    return std::move(mesh_);
  }

 private:
  PrimitiveMesh mesh_;
};

PrimitiveMesh BuildBox() {
  MeshBuilder b;
  const float h = 0.5f;
  // Each face: corners counter-clockwise seen from outside.
  b.Quad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});      // +x
  b.Quad({-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h});  // -x
  b.Quad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});      // +y
  b.Quad({-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});  // -y
  b.Quad({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});      // +z
  b.Quad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});  // -z
  return b.Finish();
}

/// A point of a surface of revolution about y: `angle` around, radius and height.
Vec3 Ring(float angle, float radius, float y) {
  return {std::sin(angle) * radius, y, std::cos(angle) * radius};
}

/// Rings of (radius, height) from bottom to top, joined into a closed low-poly solid.
PrimitiveMesh BuildLathe(const std::vector<std::array<float, 2>>& profile, int segments) {
  MeshBuilder b;
  for (int s = 0; s < segments; ++s) {
    float a0 = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    float a1 = 2 * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
      auto [r0, y0] = profile[r];
      auto [r1, y1] = profile[r + 1];
      Vec3 p00 = Ring(a0, r0, y0), p01 = Ring(a1, r0, y0);
      Vec3 p10 = Ring(a0, r1, y1), p11 = Ring(a1, r1, y1);
      // The angle grows from +z towards +x, so seen from outside a1 lies right of a0.
      if (r0 > 0) b.Triangle(p00, p01, p11);
      if (r1 > 0) b.Triangle(p00, p11, p10);
    }
  }
  return b.Finish();
}

PrimitiveMesh BuildSphere() {
  std::vector<std::array<float, 2>> profile;
  const int rings = 8;
  for (int i = 0; i <= rings; ++i) {
    float t = kPi * static_cast<float>(i) / rings - kPi / 2;
    profile.push_back({0.5f * std::cos(t), 0.5f * std::sin(t)});
  }
  profile.front()[0] = 0;
  profile.back()[0] = 0;
  return BuildLathe(profile, 14);
}

PrimitiveMesh BuildCapsule() {
  std::vector<std::array<float, 2>> profile;
  const int capRings = 4;
  for (int i = 0; i <= capRings; ++i) {
    float t = (kPi / 2) * static_cast<float>(i) / capRings - kPi / 2;
    profile.push_back({0.5f * std::cos(t), -0.5f + 0.5f * std::sin(t)});
  }
  for (int i = 0; i <= capRings; ++i) {
    float t = (kPi / 2) * static_cast<float>(i) / capRings;
    profile.push_back({0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t)});
  }
  profile.front()[0] = 0;
  profile.back()[0] = 0;
  return BuildLathe(profile, 14);
}

PrimitiveMesh BuildCylinder() {
  return BuildLathe({{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}}, 14);
}

PrimitiveMesh BuildPlane() {
  MeshBuilder b;
  const float h = 5;
  b.Quad({-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h});
  return b.Finish();
}

}  // namespace

const PrimitiveMesh& GetPrimitiveMesh(PrimitiveType type) {
  static const std::array<PrimitiveMesh, kPrimitiveTypeCount> meshes = {
      BuildBox(), BuildSphere(), BuildCapsule(), BuildCylinder(), BuildPlane()};
  int index = static_cast<int>(type);
  if (index < 0 || index >= kPrimitiveTypeCount) index = 0;
  return meshes[static_cast<size_t>(index)];
}

}  // namespace Engine
