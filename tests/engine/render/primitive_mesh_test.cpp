/*
 * Runs the same geometric checks over the mesh of each listed primitive: whole triangles, one unit
 * normal per face, winding that agrees with the normal, and the expected bounds. The cases come
 * from the list at the end, so a new primitive is tested only once it is added there.
 */
#include <gtest/gtest.h>

#include "engine/render/primitive_mesh.hpp"

using namespace Engine;

namespace {

struct ShapeCase {
  PrimitiveType type;
  const char* name;
  Vec3 boundsMin, boundsMax;
};

class PrimitiveMeshTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveMeshTest, FacetedTrianglesFaceOutwardWithDocumentedSize) {
  const ShapeCase& c = GetParam();
  const PrimitiveMesh& mesh = GetPrimitiveMesh(c.type);
  ASSERT_FALSE(mesh.vertices.empty());
  ASSERT_EQ(mesh.vertices.size() % 3, 0u);
  for (size_t i = 0; i < mesh.vertices.size(); i += 3) {
    Vec3 a = mesh.vertices[i].position, b = mesh.vertices[i + 1].position,
         d = mesh.vertices[i + 2].position;
    Vec3 n = mesh.vertices[i].normal;
    EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    EXPECT_EQ(mesh.vertices[i + 1].normal, n) << "flat: one normal per face";
    // Counter-clockwise from outside, and outside is away from the centre (all are convex).
    EXPECT_GT(glm::dot(glm::cross(b - a, d - a), n), 0.0f);
    // The shapes are centred on the origin, so the centroid points outwards and must agree with
    // the normal. The plane passes through the origin, where that product is 0, so its normal is
    // checked for pointing up instead.
    Vec3 centroid = (a + b + d) / 3.0f;
    if (c.type == PrimitiveType::Plane)
      EXPECT_GT(n.y, 0.99f);
    else
      EXPECT_GT(glm::dot(centroid, n), 0.0f) << c.name << " triangle " << i / 3 << " faces inwards";
  }
  // Round shapes are polygons inside their circle: a 14-gon reaches 97.5% of the radius.
  for (int k = 0; k < 3; ++k) {
    // For a radius of 0.5 the polygon falls short by up to 0.5 × 0.025 = 0.0125, just within the
    // tolerance.
    EXPECT_NEAR(mesh.boundsMin[k], c.boundsMin[k], 0.015f) << c.name;
    EXPECT_NEAR(mesh.boundsMax[k], c.boundsMax[k], 0.015f) << c.name;
  }
}

// The last argument turns each name into a test suffix, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveMeshTest,
    testing::Values(
        ShapeCase{PrimitiveType::Box, "box", Vec3(-0.5f), Vec3(0.5f)},
        ShapeCase{PrimitiveType::Sphere, "sphere", Vec3(-0.5f, -0.5f, -0.5f),
                  Vec3(0.5f, 0.5f, 0.5f)},
        ShapeCase{PrimitiveType::Capsule, "capsule", Vec3(-0.5f, -1, -0.5f), Vec3(0.5f, 1, 0.5f)},
        ShapeCase{PrimitiveType::Cylinder, "cylinder", Vec3(-0.5f, -1, -0.5f), Vec3(0.5f, 1, 0.5f)},
        ShapeCase{PrimitiveType::Plane, "plane", Vec3(-5, 0, -5), Vec3(5, 0, 5)}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

}  // namespace
