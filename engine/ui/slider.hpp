#pragma once
#include "engine/core/bound_event.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/rect_transform.hpp"

namespace Engine {

/// A value between `minValue` and `maxValue` shown as a bar filling from the left: the fill
/// rectangle's anchors span 0 to the normalised value horizontally (and the handle, if any,
/// stands at it). With `interactable`, pressing and dragging over the bar sets the value.
struct UiTypes;

class Slider : public Component, public IPointerDownHandler, public IDragHandler {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// The bar filled up to the value, and the handle placed at it (both optional).
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  /// The value's range; `wholeNumbers` rounds it.
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  /// Pointers set the value.
  bool interactable = true;
  /// Raised with the new value when it changes.
  BoundEvent<float> onValueChanged;

  float Value() const { return value_; }
  /// Clamps (and rounds with `wholeNumbers`), moves the bar and raises `onValueChanged` when
  /// the value changed. Non-finite values are ignored.
  void SetValue(float value);
  /// The same without raising `onValueChanged`.
  void SetValueWithoutNotify(float value);
  /// The value as 0..1 between min and max (0 when they are equal).
  float NormalizedValue() const;
  /// Sets the value at `t` (0..1) between min and max.
  void SetNormalizedValue(float t);
  void SetEnabled(bool enabled) { SetEnabledInternal(enabled); }

  /// Pressing and dragging over the bar set the value.
  void OnPointerDown(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  float Clamped(float value) const;
  void UpdateVisuals();
  void SetFromPointer(const PointerEventData& eventData);
  float value_ = 0;
};

}  // namespace Engine
