#pragma once
#include <vector>

#include "engine/core/color.hpp"
#include "engine/render/renderer.hpp"

namespace Engine {

struct RenderTypes;

/// Where a line's positions live.
enum class LineSpace {
  World = 0,  ///< world positions, drawn in 3D
  Local = 1,  ///< positions in the object's space, drawn in 3D
  Ui = 2,     ///< positions in the local space of the object's UI rectangle, drawn with the UI
};

/// A strip of points drawn as a flat band facing the camera (or lying in the UI plane), its
/// width and colour going from the start values to the end values along its length.
class LineRenderer : public Renderer {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Where the positions live and which pass draws the line.
  LineSpace space = LineSpace::World;
  /// Metres in 3D, canvas units in UI space.
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  /// Display sRGB with alpha, blended along the line.
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};

  int PositionCount() const { return static_cast<int>(positions_.size()); }
  /// Grows with points at the origin or drops points from the end; negative counts give 0.
  void SetPositionCount(int count);
  /// Out-of-range indices are ignored (reads give zero).
  void SetPosition(int index, Vec3 position);
  /// Zero for an index out of range.
  Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
  const std::vector<Vec3>& Positions() const { return positions_; }
  /// Width and colour at `t` along the line, 0 at the start and 1 at the end.
  float WidthAt(float t) const { return Lerp(startWidth, endWidth, t); }
  Color ColorAt(float t) const { return Color::Lerp(startColor, endColor, t); }

  /// World and local lines add triangles facing `queue.viewPoint`; UI lines are drawn by the UI.
  void Collect(RenderQueue& queue) const override;

 private:
  std::vector<Vec3> positions_;
};

}  // namespace Engine
