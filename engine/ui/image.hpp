#pragma once
#include "engine/ui/graphic.hpp"

namespace Engine {

/// A flat UI shape filling its rectangle: a plain or rounded rectangle, a circle, a ring (a
/// joystick's base), or a five-pointed star, filled or as an outline `ringThickness` wide (a
/// star fits the largest square in the middle of the rectangle). Edges are anti-aliased.
/// `fillAmount` below 1 shows only part of it, from `fillOrigin` (left or bottom when 0, right or
/// top when 1) along `fillMethod`.
class Image : public Graphic {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  enum class Shape { Rectangle = 0, RoundedRect = 1, Circle = 2, Ring = 3, Star = 4, StarRing = 5 };
  enum class FillMethod { Horizontal = 0, Vertical = 1 };

  /// The cut-out of the rectangle.
  Shape shape = Shape::Rectangle;
  /// Local units.
  float cornerRadius = 12;
  /// Width of a ring's band, local units.
  float ringThickness = 8;
  /// 0..1; 1 draws the whole shape.
  float fillAmount = 1;
  /// Axis and end the partial fill grows from.
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;

  /// One anti-aliased shape.
  void Draw(UiDrawContext& context, const RectPose& pose, float alpha) const override;

 private:
  void DrawStar(UiDrawContext& context, const RectPose& pose, float alpha) const;
};

}  // namespace Engine
