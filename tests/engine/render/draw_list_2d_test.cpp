/*
 * Checks how shapes, images and lines become vertices and how those are grouped into draw
 * commands. Each test fills a fresh list through AddShape, AddImage or AddPolyline, then reads
 * back Commands() and Vertices(). The counts rest on six vertices per quad.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/draw_list_2d.hpp"

using namespace Engine;

namespace {

TEST(DrawList2DTest, ShapesShareOneDrawAndTexturesSplitIt) {
  DrawList2D list;
  Image2D atlas, other;
  Mat4 m(1);
  Rect r({0, 0}, {10, 10});
  list.AddShape(m, r, {}, Color(1, 1, 1, 1));
  list.AddImage(m, r, Rect({0, 0}, {1, 1}), atlas, Color(1, 1, 1, 1));
  list.AddShape(m, r, {Shape2D::Kind::Circle}, Color(1, 0, 0, 1));
  list.AddImage(m, r, Rect({0, 0}, {1, 1}), atlas, Color(1, 1, 1, 1));
  list.AddImage(m, r, Rect({0, 0}, {1, 1}), other, Color(1, 1, 1, 1));
  // Five quads give 30 vertices. The untextured shapes join the atlas command, even the one added
  // before the atlas was known, so four quads (24 vertices) share it and only `other` opens a
  // second one.
  ASSERT_EQ(list.Commands().size(), 2u);
  EXPECT_EQ(list.Commands()[0].texture, &atlas);
  EXPECT_EQ(list.Commands()[0].vertexCount, 24u);
  EXPECT_EQ(list.Commands()[1].texture, &other);
  EXPECT_EQ(list.Vertices().size(), 30u);
  EXPECT_NE(atlas.id, other.id);
}

TEST(DrawList2DTest, ShapeQuadGrowsForItsSoftEdgeExceptWhereAFillCutsIt) {
  DrawList2D list;
  // Scaling applies first: x = -10 lands at 100 - 20 = 80, and the cut at x = 0 lands at 100.
  Mat4 toCanvas = glm::translate(Mat4(1), Vec3(100, 50, 0)) * glm::scale(Mat4(1), Vec3(2, 2, 1));
  Rect r({-10, -5}, {10, 5});
  Rect half({-10, -5}, {0, 5});
  list.AddShape(toCanvas, r, {Shape2D::Kind::RoundedRect, 3}, Color(1, 1, 1, 1), &half);
  ASSERT_EQ(list.Vertices().size(), 6u);
  float minX = 1e9f, maxX = -1e9f;
  for (const Vertex2D& v : list.Vertices()) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    // Half extents and radius stay in local units of the whole rect, neither doubled by the matrix
    // nor halved by the fill.
    EXPECT_EQ(v.shape, Vec4(10, 5, 3, 0));
  }
  EXPECT_NEAR(minX, 100 - 20 - 1.5f, 1e-4f) << "a pixel and a half beyond the left edge";
  EXPECT_NEAR(maxX, 100, 1e-4f) << "the cut edge stays hard";
}

TEST(DrawList2DTest, EmptyOrInvisibleInputsDrawNothing) {
  DrawList2D list;
  Image2D atlas;
  list.AddShape(Mat4(1), Rect({0, 0}, {0, 10}), {}, Color(1, 1, 1, 1));
  list.AddShape(Mat4(1), Rect({0, 0}, {10, 10}), {}, Color(1, 1, 1, 0));
  list.AddShape(glm::scale(Mat4(1), Vec3(0)), Rect({0, 0}, {10, 10}), {}, Color(1, 1, 1, 1));
  list.AddShape(Mat4(1), Rect({0, 0}, {10, 10}), {Shape2D::Kind::Ring, 0, 0}, Color(1, 1, 1, 1));
  list.AddPolyline(Mat4(1), {{0, 0}}, 2, 2, Color(1, 1, 1, 1), Color(1, 1, 1, 1));
  EXPECT_TRUE(list.Empty());
  list.AddPolyline(Mat4(1), {{0, 0}, {10, 0}, {10, 10}}, 2, 4, Color(1, 1, 1, 1),
                   Color(1, 1, 1, 1));
  // Three points make two segments of six vertices each; the corner adds none.
  EXPECT_EQ(list.Vertices().size(), 12u);
}

}  // namespace
