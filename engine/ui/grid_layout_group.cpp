/*
 * Computes a position for each active child of a grid from its index alone. SetLayout gathers the
 * children, asks ColumnCount for the number of columns and writes anchors, size and position into
 * each child's RectTransform. Nothing is cached, so a change to the children, settings or width
 * shows only after the next SetLayout.
 */
#include "engine/ui/grid_layout_group.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace Engine {

namespace {
std::vector<RectTransform*> LaidOutChildren(const Transform& t) {
  std::vector<RectTransform*> out;
  for (Transform* child : t.Children()) {
    GameObject& go = child->GetGameObject();
    // A child destroyed this frame still exists until the frame ends; it takes no cell.
    if (!go.ActiveSelf() || go.IsMarkedForDestroy()) continue;
    if (RectTransform* rt = go.GetComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}
}  // namespace

int GridLayoutGroup::ColumnCount(int childCount) const {
  int n = std::max(1, childCount);
  switch (constraint) {
    case Constraint::FixedColumnCount:
      return std::max(1, constraintCount);
    case Constraint::FixedRowCount: {
      int rows = std::max(1, constraintCount);
      // Rounds up so no child is left over: 7 children in 3 rows give (7 + 2) / 3 = 3 columns.
      return std::max(1, (n + rows - 1) / rows);
    }
    case Constraint::Flexible:
      break;
  }
  const RectTransform* own = GetComponent<RectTransform>();
  float width = own ? own->GetRect().Width() : 0;
  float step = cellSize.x + spacing.x;
  // Cells without a positive step cannot be divided into the width, so all children share one row.
  if (step <= 0) return n;
  // The last column needs no gap after it, so one spacing is added to the width. Unpadded, 320
  // wide with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns; the 0.001 keeps rounding
  // error from losing an exact fit.
  float fits =
      std::floor((width - static_cast<float>(padding.Horizontal()) + spacing.x + 0.001f) / step);
  return std::clamp(static_cast<int>(fits), 1, n);
}

void GridLayoutGroup::SetLayout() {
  std::vector<RectTransform*> children = LaidOutChildren(GetTransform());
  if (children.empty()) return;
  int columns = ColumnCount(static_cast<int>(children.size()));
  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform& child = *children[i];
    int column = static_cast<int>(i) % columns;
    int row = static_cast<int>(i) / columns;
    child.anchorMin = Vec2(0, 1);
    child.anchorMax = Vec2(0, 1);
    child.sizeDelta = cellSize;
    float left =
        static_cast<float>(padding.left) + (cellSize.x + spacing.x) * static_cast<float>(column);
    float top =
        static_cast<float>(padding.top) + (cellSize.y + spacing.y) * static_cast<float>(row);
    // Positions refer to the child's pivot, and y is negative going down from the top anchor. A
    // centred pivot in an unpadded first cell of 100 × 100 lands at (50, -50).
    child.SetAnchoredPosition(
        {left + cellSize.x * child.pivot.x, -(top + cellSize.y * (1 - child.pivot.y))});
  }
}

}  // namespace Engine
