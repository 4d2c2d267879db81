/*
 * Checks how LineRenderer stores its points and builds a band of triangles from them. Collect()
 * appends to a RenderQueue whose viewPoint has to be set first, because the band turns towards it.
 * Lines in Ui space add nothing to that queue's triangles.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/line_renderer.hpp"
#include "support/world_fixture.hpp"

using namespace Engine;

namespace {

class LineRendererTest : public TestSupport::WorldTest {};

TEST_F(LineRendererTest, PositionsCanBeResizedAndOutOfRangeIsIgnored) {
  LineRenderer& line = W().CreateObject("band").AddComponent<LineRenderer>();
  line.SetPositionCount(3);
  EXPECT_EQ(line.PositionCount(), 3);
  line.SetPosition(1, {1, 2, 3});
  line.SetPosition(7, {9, 9, 9});
  line.SetPosition(-1, {9, 9, 9});
  EXPECT_EQ(line.GetPosition(1), Vec3(1, 2, 3));
  // The writes to 7 and -1 changed nothing, and a read out of range gives zero.
  EXPECT_EQ(line.GetPosition(7), Vec3(0));
  line.SetPositionCount(-4);
  EXPECT_EQ(line.PositionCount(), 0);
}

TEST_F(LineRendererTest, BandFacesTheViewerWithWidthsAndColoursAlongIt) {
  LineRenderer& line = W().CreateObject("trail").AddComponent<LineRenderer>();
  line.SetPositions({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
  line.startWidth = 1;
  line.endWidth = 3;
  line.startColor = Color(1, 0, 0, 1);
  line.endColor = Color(0, 0, 1, 0);
  RenderQueue q;
  q.viewPoint = {0, 10, 5};  // looking down on the line
  line.Collect(q);
  ASSERT_EQ(q.lineTriangles.size(), 12u);  // two segments, two triangles each
  for (const LineVertex& v : q.lineTriangles)
    EXPECT_NEAR(v.position.y, 0, 1e-5f) << "flat towards the viewer";
  // The first quad's start edge is 1 wide, the last quad's end edge 3 wide.
  EXPECT_NEAR(glm::distance(q.lineTriangles[0].position, q.lineTriangles[1].position), 1, 1e-4f);
  // The second segment fills vertices 6 to 11; 8 and 11 are the two corners at its far end.
  EXPECT_NEAR(glm::distance(q.lineTriangles[8].position, q.lineTriangles[11].position), 3, 1e-4f);
  EXPECT_EQ(q.lineTriangles[0].color, Color(1, 0, 0, 1));
  EXPECT_EQ(q.lineTriangles[8].color, Color(0, 0, 1, 0));
  // The middle point lies halfway along, so red has gone from 1 to 0.5.
  EXPECT_NEAR(q.lineTriangles[2].color.r, 0.5f, 1e-5f);
}

TEST_F(LineRendererTest, LocalLinesFollowTheirObjectAndUiLinesLeaveThe3DPass) {
  GameObject& go = W().CreateObject("band");
  go.GetTransform().SetPosition({5, 0, 0});
  LineRenderer& line = go.AddComponent<LineRenderer>();
  line.SetPositions({{0, 0, 0}, {0, 0, 1}});
  line.space = LineSpace::Local;
  RenderQueue q;
  // The viewer is straight above the line's start, so the band spreads along x and half its width
  // shows as an offset from x = 5.
  q.viewPoint = {5, 10, 0};
  line.Collect(q);
  ASSERT_FALSE(q.lineTriangles.empty());
  EXPECT_NEAR(std::fabs(q.lineTriangles[0].position.x - 5), 0.05f, 1e-4f)
      << "half the default width off the line";
  // Without this the triangles of the Local pass would still be in the queue and hide the result
  // for Ui.
  q.Clear();
  line.space = LineSpace::Ui;
  line.Collect(q);
  EXPECT_TRUE(q.lineTriangles.empty());
}

}  // namespace
