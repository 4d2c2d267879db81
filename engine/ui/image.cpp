#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list_2d.hpp"

namespace Engine {

void Image::Draw(UiDrawContext& context, const RectPose& pose, float alpha) const {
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
  }
  s.cornerRadius = cornerRadius;
  s.thickness = ringThickness;
  Rect visible = pose.rect;
  int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
  float length = pose.rect.Size()[axis] * fill;
  if (fillOrigin == 0)
    visible.max[axis] = pose.rect.min[axis] + length;
  else
    visible.min[axis] = pose.rect.max[axis] - length;
  context.list.AddShape(pose.toScreen, pose.rect, s, FinalColor(alpha),
                        fill < 1 ? &visible : nullptr);
}

}  // namespace Engine
