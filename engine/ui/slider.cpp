/*
 * Keeps a slider's value and its visuals in step. Pointer presses and drags become a fraction of
 * the bar, which SetNormalizedValue turns into a value for SetValue; that stores it through
 * SetValueWithoutNotify and raises the event if it changed. The visuals are derived from the
 * stored value by moving anchors.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform_utility.hpp"

namespace Engine {

float Slider::Clamped(float value) const {
  // Sorting the ends allows a reversed range, since clamp requires its low bound not to exceed the
  // high one.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  value = std::clamp(value, lo, hi);
  return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValueWithoutNotify(float value) {
  if (!std::isfinite(value)) return;
  value_ = Clamped(value);
  UpdateVisuals();
}

void Slider::SetValue(float value) {
  if (!std::isfinite(value)) return;
  float before = value_;
  SetValueWithoutNotify(value);
  // Compares stored values after clamping and rounding, so dragging on past the end of the bar
  // raises nothing.
  if (value_ != before) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0;
  // Also works reversed: from 10 to 0, a value of 7 gives -3 / -10 = 0.3.
  return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
  SetValue(minValue + (maxValue - minValue) * Clamp01(t));
}

void Slider::Awake() {
  // Brings the initial value into range without raising the event.
  SetValueWithoutNotify(value_);
}
void Slider::OnEnable() {
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float t = NormalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    fill->anchorMin = Vec2(0, 0);
    fill->anchorMax = Vec2(t, 1);
  }
  if (RectTransform* handle = handleRect.Get()) {
    handle->anchorMin = Vec2(t, 0);
    handle->anchorMax = Vec2(t, 1);
  }
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
  if (!interactable || !CanvasGroupState::At(GetGameObject()).interactable) return;
  // The bar the fill moves in: the fill's parent, else the slider itself.
  const RectTransform* area = nullptr;
  // The fill's own rectangle changes with the value, so the pointer is measured against its
  // parent.
  if (const RectTransform* fill = fillRect.Get())
    if (const Transform* parent = fill->GetTransform().Parent())
      area = parent->GetGameObject().GetComponent<RectTransform>();
  if (!area) area = GetComponent<RectTransform>();
  if (!area) return;
  Vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position,
                                                                eventData.pressEventCamera, local))
    return;
  Rect r = area->GetRect();
  if (r.Width() <= 0) return;
  // Local x counts from the pivot, so the left edge is subtracted: on a bar from -100 to 100, x =
  // 50 gives 150 / 200 = 0.75.
  SetNormalizedValue((local.x - r.min.x) / r.Width());
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
  SetFromPointer(eventData);
}
void Slider::OnDrag(const PointerEventData& eventData) {
  SetFromPointer(eventData);
}

}  // namespace Engine
