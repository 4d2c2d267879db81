/*
 * Follows one pointer and turns its position into a knob offset and an axis value. OnPointerDown
 * claims the pointer id, OnDrag and OnPointerUp ignore other pointers through Tracks, and
 * ResetJoystick gives the claim up. All offsets are measured from referencePosition: Awake takes
 * it from the knob, a dynamic press or a floating drag moves it, and OnDisable restores it from
 * startPosition.
 */
#include "framework/virtual_input/ui_joystick.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform_utility.hpp"
#include "engine/ui/screen.hpp"

namespace Orvessa::Internal::VirtualInput::Components {

float UIJoystick::Radius() const {
  return radiusIsScreenPercent ? radius * Engine::Screen::Width(GetWorld()) : radius;
}

void UIJoystick::Awake() {
  rectTransform = GetComponent<Engine::RectTransform>();
  // The rest centre is read from the knob's placement, not the base's; without a knob it is (0,
  // 0).
  Engine::Vec3 knob = handle ? handle->LocalPosition() : Engine::Vec3(0);
  referencePosition = Engine::Vec2(knob.x, knob.y);
  startPosition = Engine::Vec3(referencePosition, 0);
  touching = false;
}

void UIJoystick::OnDisable() {
  // The centre has to be restored before ResetJoystick, which places the knob at
  // referencePosition.
  referencePosition = Engine::Vec2(startPosition.x, startPosition.y);
  if (background) background->SetLocalPosition(startPosition);
  ResetJoystick();
}

void UIJoystick::OnPointerDown(const Engine::PointerEventData& eventData) {
  if (touching) return;
  touching = true;
  currentPointerId = eventData.pointerId;
  if (releaseButton) releaseButton->SetValue(true);
  if (dynamic) {
    referencePosition = LocalPoint(eventData);
    Reposition(Engine::Vec2(0));
  }
}

void UIJoystick::OnPointerUp(const Engine::PointerEventData& eventData) {
  if (Tracks(eventData)) ResetJoystick();
}

void UIJoystick::ResetJoystick() {
  if (handle) handle->SetLocalPosition(Engine::Vec3(referencePosition, 0));
  if (releaseButton) releaseButton->SetValue(false);
  WriteAxis(Engine::Vec2(0));
  touching = false;
}

void UIJoystick::OnDrag(const Engine::PointerEventData& eventData) {
  if (!Tracks(eventData)) return;
  Engine::Vec2 p = LocalPoint(eventData);
  Engine::Vec2 offset = p - referencePosition;
  float d = glm::length(offset);
  float r = Radius();
  // A radius of 0 (or less) has no travel: the knob stays centred and the axis at rest
  // rather than dividing by zero.
  if (!(r > 0)) {
    WriteAxis(Engine::Vec2(0));
    Reposition(Engine::Vec2(0));
    return;
  }
  // With r = 100, an offset of (30, 40) has length 50 and passes unchanged, giving the axis (0.3,
  // 0.4). An offset of (120, 160) has length 200 and is cut to (60, 80), giving (0.6, 0.8).
  Engine::Vec2 delta = Engine::Normalize(offset) * std::clamp(d, 0.0f, r);
  WriteAxis(delta / r);
  // Drags the centre along the same line until it is exactly r from the finger. With the centre at
  // (0, 0), p at (200, 0) and r = 100 it moves to (100, 0); adding delta (100, 0) then puts the
  // knob under the finger.
  if (floating && d > r) referencePosition = p + (referencePosition - p) * (r / d);
  Reposition(delta);
}

void UIJoystick::Reposition(Engine::Vec2 delta) {
  if (handle) handle->SetLocalPosition(Engine::Vec3(referencePosition + delta, 0));
  if (background) background->SetLocalPosition(Engine::Vec3(referencePosition, 0));
}

Engine::Vec2 UIJoystick::LocalPoint(const Engine::PointerEventData& eventData) const {
  Engine::Vec2 local(0);
  if (!rectTransform || !Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                            *rectTransform, eventData.position, eventData.pressEventCamera, local))
    return Engine::Vec2(0);
  return local;
}

bool UIJoystick::Tracks(const Engine::PointerEventData& eventData) const {
  return touching && eventData.pointerId == currentPointerId;
}

void UIJoystick::WriteAxis(Engine::Vec2 value) {
  if (axis) axis->SetValue(value);
}

}  // namespace Orvessa::Internal::VirtualInput::Components
