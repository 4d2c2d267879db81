/*
 * Replaces the joystick's drag with one that splits the pull along the object's own up and right
 * directions and drops the upward part. Press and release still come from UIJoystick, whose
 * release calls the virtual ResetJoystick and so hides the band as well. Once a drag has placed
 * the knob, UpdateBand spreads the line's points from base to knob and tints them by the strength
 * of the pull.
 */
#include "framework/virtual_input/ui_slingshot_joystick.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/math.hpp"

namespace Orvessa::Internal::VirtualInput::Components {

void UISlingshotJoystick::Start() {
  if (lineRenderer)
    lineRendererPositions.assign(static_cast<size_t>(lineRenderer->PositionCount()),
                                 Engine::Vec3(0));
}

void UISlingshotJoystick::OnEnable() {
  referencePosition = Engine::Vec2(startPosition.x, startPosition.y);
  if (background) background->SetLocalPosition(startPosition);
  ResetJoystick();
}

void UISlingshotJoystick::OnDisable() {
  if (releaseButton) releaseButton->SetValue(false);
}

void UISlingshotJoystick::ResetJoystick() {
  UIJoystick::ResetJoystick();
  if (lineRenderer) lineRenderer->SetEnabled(false);
}

void UISlingshotJoystick::OnDrag(const Engine::PointerEventData& eventData) {
  if (!Tracks(eventData)) return;
  Engine::Vec2 p = LocalPoint(eventData);
  Engine::Vec3 offset(p - referencePosition, 0);
  const Engine::Transform& own = GetTransform();
  Engine::Vec3 up = own.Up();
  Engine::Vec3 vertical = Engine::Project(offset, up);
  if (glm::dot(vertical, up) > 0) vertical = Engine::Vec3(0);  // only pulls downwards count
  // The length of the sideways projection has no sign, so the side is taken from the angle between
  // up and the pull.
  float side = Engine::SignedAngle(up, offset, own.Forward()) >= 0 ? 1.0f : -1.0f;
  Engine::Vec3 horizontal = Engine::Project(offset, own.Right());
  float r = Radius();
  Engine::Vec2 value(0);
  // The two parts are clamped separately: with r = 100, a pull of 200 sideways and 50 down gives
  // magnitudes 1 and 0.5.
  if (r > 0)
    value = Engine::Vec2(side * Engine::Clamp01(glm::length(horizontal) / r),
                         Engine::Clamp01(glm::length(vertical) / r));
  WriteAxis(value);
  Engine::Vec2 pull(horizontal.x + vertical.x, horizontal.y + vertical.y);
  // std::clamp needs an upper bound that is not below the lower one, so a negative radius is
  // raised to 0 first.
  float travel = std::clamp(glm::length(pull), 0.0f, std::max(r, 0.0f));
  if (handle)
    handle->SetLocalPosition(Engine::Vec3(referencePosition + Engine::Normalize(pull) * travel, 0));
  // Both parts at 1 make a length of about 1.41, so it is clamped before it blends the colours.
  UpdateBand(Engine::Clamp01(glm::length(value)));
}

void UISlingshotJoystick::UpdateBand(float pull) {
  Engine::LineRenderer* line = lineRenderer.Get();
  // A single point would make count - 1 zero and the division below 0 / 0.
  if (!line || line->PositionCount() < 2) return;
  line->SetEnabled(true);
  int count = line->PositionCount();
  // The line's count is read again on each call, so the buffer fits even if it has changed since
  // Start.
  lineRendererPositions.resize(static_cast<size_t>(count));
  Engine::Vec3 from = background ? background->LocalPosition() : Engine::Vec3(referencePosition, 0);
  Engine::Vec3 to = handle ? handle->LocalPosition() : Engine::Vec3(referencePosition, 0);
  for (int i = 0; i < count; ++i) {
    // Both ends are included: five points get t = 0, 0.25, 0.5, 0.75 and 1.
    float t = static_cast<float>(i) / static_cast<float>(count - 1);
    lineRendererPositions[static_cast<size_t>(i)] = Engine::Lerp(from, to, t);
  }
  line->SetPositions(lineRendererPositions);
  Engine::Color color = Engine::Color::Lerp(lineMinColor, lineMaxColor, pull);
  line->startColor = color;
  line->endColor = color;
}

}  // namespace Orvessa::Internal::VirtualInput::Components
