/*
 * Tests a grid that sizes and places its children in rows from the top left. The tests add small
 * children, let a frame or a direct call run the layout, and compare each child's anchored
 * position with the sum of padding, steps and half a cell. They also cover the column count under
 * each constraint, children that take no cell, and grids that are inactive.
 */
#include <gtest/gtest.h>

#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/ui_fixture.hpp"

using namespace Engine;

namespace {

class GridLayoutGroupTest : public UiTestSupport::UiTest {
 protected:
  GridLayoutGroup& MakeGrid(float width) {
    GameObject& go = Element("grid", nullptr, {0, 0}, {width, 300});
    GridLayoutGroup& grid = go.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 10};
    // The first two values are the left and right padding and the third is the top, as the
    // expected positions below show.
    grid.padding = {10, 10, 5, 0};
    return grid;
  }
  // Cells start at 1 by 1, so a size of 100 by 50 shows that the layout has run.
  std::vector<RectTransform*> AddCells(GridLayoutGroup& grid, int n) {
    std::vector<RectTransform*> cells;
    for (int i = 0; i < n; ++i)
      cells.push_back(Element("cell" + std::to_string(i), &grid.GetTransform(), {0, 0}, {1, 1})
                          .GetComponent<RectTransform>());
    return cells;
  }
};

TEST_F(GridLayoutGroupTest, FlexibleGridFillsRowsFromTheTopLeftInChildOrder) {
  // The added 10 is the gap that the last column does not need: three cells take 3 * 100 + 2 * 10
  // = 320, exactly the inner width.
  GridLayoutGroup& grid = MakeGrid(340);  // (340 - 20 + 10) / 110 = 3 columns
  std::vector<RectTransform*> cells = AddCells(grid, 5);
  Frame();
  EXPECT_EQ(grid.ColumnCount(5), 3);
  for (int i = 0; i < 5; ++i) {
    const RectTransform& c = *cells[static_cast<size_t>(i)];
    int column = i % 3, row = i / 3;
    EXPECT_EQ(c.anchorMin, Vec2(0, 1));
    EXPECT_EQ(c.sizeDelta, Vec2(100, 50));
    // Positions are cell centres measured from the top-left anchor, with y negative downwards.
    // Cell 4 is in column 1, row 1: x = 10 + 110 + 50 = 170 and y = -(5 + 60 + 25) = -90.
    EXPECT_FLOAT_EQ(c.AnchoredPosition().x, 10 + 110.0f * column + 50) << i;
    EXPECT_FLOAT_EQ(c.AnchoredPosition().y, -(5 + 60.0f * row + 25)) << i;
  }
  // In screen terms the first cell's top-left sits at the grid's top-left plus the padding.
  Vec2 corners[4];
  cells[0]->GetScreenCorners(corners);
  EXPECT_NEAR(corners[1].x, 540 - 170 + 10, 1e-3f);
  EXPECT_NEAR(corners[1].y, 960 + 150 - 5, 1e-3f);
}

TEST_F(GridLayoutGroupTest, FixedCountsAndSkippedChildren) {
  GridLayoutGroup& grid = MakeGrid(1000);
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 2;
  std::vector<RectTransform*> cells = AddCells(grid, 4);
  cells[0]->GetGameObject().SetActive(false);
  W().Destroy(cells[1]->GetGameObject());  // gone at the end of the frame: takes no cell now
  // Called directly because a frame would really remove the destroyed cell, and the skipping of
  // one still waiting would go untested.
  grid.SetLayout();
  // Cells 2 and 3 move up into the first two places: 10 + 50 = 60 and 10 + 110 + 50 = 170, both in
  // the top row.
  EXPECT_FLOAT_EQ(cells[2]->AnchoredPosition().x, 60);
  EXPECT_FLOAT_EQ(cells[3]->AnchoredPosition().x, 170);
  EXPECT_FLOAT_EQ(cells[3]->AnchoredPosition().y, -30);
  grid.constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid.constraintCount = 1;
  EXPECT_EQ(grid.ColumnCount(7), 7);
  grid.constraint = GridLayoutGroup::Constraint::Flexible;
  grid.GetComponent<RectTransform>()->sizeDelta.x = 50;  // narrower than a cell
  // (50 - 20 + 10) / 110 leaves no whole column, yet the count never drops below one here.
  EXPECT_EQ(grid.ColumnCount(3), 1);
}

TEST_F(GridLayoutGroupTest, AGridLaysOutFromTheFrameItsObjectIsActive) {
  GridLayoutGroup& grid = MakeGrid(340);
  std::vector<RectTransform*> cells = AddCells(grid, 2);
  // Switched off before the first frame, so no earlier layout can have changed the cells.
  grid.GetGameObject().SetActive(false);
  Frame();
  EXPECT_EQ(cells[1]->sizeDelta, Vec2(1, 1)) << "an inactive grid is left alone";
  grid.GetGameObject().SetActive(true);
  Frame();
  EXPECT_EQ(cells[1]->sizeDelta, Vec2(100, 50));
  EXPECT_FLOAT_EQ(cells[1]->AnchoredPosition().x, 10 + 110.0f + 50);
}

}  // namespace
