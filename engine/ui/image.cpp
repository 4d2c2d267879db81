/*
 * Turns an image's settings into one draw-list entry. Draw handles the shapes that the list
 * describes by kind and passes both star shapes to DrawStar, which draws a square textured with a
 * generated star. Both use the pose's matrix and the tinted, faded colour.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list_2d.hpp"
#include "engine/ui/star_texture.hpp"

namespace Engine {

void Image::Draw(UiDrawContext& context, const RectPose& pose, float alpha) const {
  // A NaN would pass through clamp, so non-finite fills count as 0 and draw nothing.
  float fill = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 0.0f;
  if (fill <= 0) return;
  Shape2D s;
  switch (shape) {
    case Shape::Rectangle:
      s.kind = Shape2D::Kind::Rectangle;
      break;
    case Shape::RoundedRect:
      s.kind = Shape2D::Kind::RoundedRect;
      break;
    case Shape::Circle:
      s.kind = Shape2D::Kind::Circle;
      break;
    case Shape::Ring:
      s.kind = Shape2D::Kind::Ring;
      break;
    case Shape::Star:
    case Shape::StarRing:
      return DrawStar(context, pose, alpha);
  }
  s.cornerRadius = cornerRadius;
  s.thickness = ringThickness;
  Rect visible = pose.rect;
  int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
  // A rectangle 200 long at fill 0.25 shows 50 units, measured from its min edge for origin 0 and
  // otherwise from its max edge.
  float length = pose.rect.Size()[axis] * fill;
  if (fillOrigin == 0)
    visible.max[axis] = pose.rect.min[axis] + length;
  else
    visible.min[axis] = pose.rect.max[axis] - length;
  context.list.AddShape(pose.toScreen, pose.rect, s, FinalColor(alpha),
                        fill < 1 ? &visible : nullptr);
}

void Image::DrawStar(UiDrawContext& context, const RectPose& pose, float alpha) const {
  float side = std::min(pose.rect.Width(), pose.rect.Height());
  if (side <= 0) return;
  Vec2 centre = pose.rect.Center();
  Rect square(centre - Vec2(side * 0.5f), centre + Vec2(side * 0.5f));
  // Texels match the pixels the star covers on screen, so its edge stays crisp.
  float pixelsPerUnit = glm::length(Vec2(pose.toScreen[0]));
  // The first matrix column's length is the screen size of one local x unit: a side of 50 at 1.5
  // pixels per unit asks for 75 pixels.
  int pixels = static_cast<int>(std::ceil(side * pixelsPerUnit));
  // Band 0 requests a filled star, so a thin outline is raised to at least one pixel to remain an
  // outline.
  int band = shape == Shape::StarRing
                 ? std::max(1, static_cast<int>(std::lround(ringThickness * pixelsPerUnit)))
                 : 0;
  const Image2D& star = StarTexture(pixels, band);
  context.list.AddImage(pose.toScreen, square, Rect({0, 0}, {1, 1}), star, FinalColor(alpha));
}

}  // namespace Engine
