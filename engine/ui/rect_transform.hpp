#pragma once
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/rect.hpp"

namespace Engine {

class Canvas;
class Transform;

/// Where a UI element is: its rectangle in its own units (the pivot at the origin) and the
/// matrix from those units to screen pixels (origin bottom-left, y up).
struct RectPose {
  /// Own units, pivot at the origin.
  Rect rect;
  /// Own units to screen pixels (x, y used).
  Mat4 toScreen{1};
  /// False when the element is not under a canvas; the pose then means nothing on screen.
  bool onCanvas = false;
  /// The root canvas above the element, or null.
  const Canvas* canvas = nullptr;
};

/// A UI element's rectangle inside its parent's. Anchors are fractions of the parent's
/// rectangle (min = max pins a point, apart they stretch); the rectangle's size is the
/// anchors' span plus `sizeDelta`; `pivot` (fractions of the own rectangle) sits at the anchor
/// point plus the anchored position, which is the object's Transform local position x, y.
/// The Transform's rotation and scale turn and scale the element about its pivot.
class RectTransform : public Component {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  enum class Axis { Horizontal = 0, Vertical = 1 };

  /// Fractions of the parent's rectangle: corners of the anchor span.
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  /// Fractions of the own rectangle: the point placed and turned about.
  Vec2 pivot{0.5f};
  /// Size beyond the anchor span, canvas units.
  Vec2 sizeDelta{100, 100};

  /// The Transform's local x, y.
  Vec2 AnchoredPosition() const;
  /// Sets the Transform's local x, y; z is kept.
  void SetAnchoredPosition(Vec2 position);
  /// The rectangle in the element's own units, around the pivot; needs its parents.
  Rect GetRect() const;
  Vec2 Size() const { return GetRect().Size(); }
  /// Makes the rectangle `size` long on `axis` with the anchors as they are.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// The element's pose, walking up to its canvas.
  RectPose Pose() const;
  /// Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
  void GetScreenCorners(Vec2 (&corners)[4]) const;

  /// The pose of `child` inside a parent of pose `parent`; a child without a RectTransform is
  /// a point (anchors and pivot at the centre, no size) at its local position.
  static RectPose ChildPose(const RectPose& parent, const Transform& child);
  /// The same with the child's RectTransform (or null) already at hand.
  static RectPose ChildPose(const RectPose& parent, const Transform& child,
                            const RectTransform* rect);
};

}  // namespace Engine
