#pragma once
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace Engine {

/// Space kept free inside a layout's rectangle, canvas units.
struct RectOffset {
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Canvas units on each side.
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  int Horizontal() const { return left + right; }
  int Vertical() const { return top + bottom; }
};

/// Lays its active children out in a grid of equal cells from the top-left corner, left to
/// right, then top to bottom, in child order. Each child is pinned to the top-left corner,
/// sized to `cellSize` and placed; the UI does this before pointer events and before drawing,
/// and `SetLayout` does it at once.
class GridLayoutGroup : public Component {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  /// Free space inside the grid's rectangle.
  RectOffset padding;
  /// Size of each child and the gaps between them, canvas units.
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  /// Flexible fits as many columns as the width allows (at least one).
  Constraint constraint = Constraint::Flexible;
  /// Columns or rows for the fixed constraints.
  int constraintCount = 2;

  void SetEnabled(bool enabled) { SetEnabledInternal(enabled); }
  /// Places the children now.
  void SetLayout();
  /// How many columns the current width and settings give for `childCount` children.
  int ColumnCount(int childCount) const;
};

}  // namespace Engine
