#pragma once
#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/data_bank/basic_types/data_types.hpp"

namespace Orvessa::Internal::VirtualInput::Components {

/// An on-screen joystick: one finger at a time becomes an axis of length 0 to 1 (from the
/// centre towards the finger, linear up to `Radius`) and a finger-down flag, written to data
/// channels. Distances are in the local units of its own rectangle.
class UIJoystick : public Engine::Behaviour,
                   public Engine::IPointerDownHandler,
                   public Engine::IPointerUpHandler,
                   public Engine::IDragHandler {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// The knob and the base ring (editor).
  Engine::Ref<Engine::Transform> handle;
  Engine::Ref<Engine::Transform> background;
  /// `radius` is a fraction of the screen width in pixels.
  bool radiusIsScreenPercent = false;
  /// Knob travel in local units, or a fraction of the screen width (editor; must be positive).
  float radius = 0;
  /// Centres itself under the finger at each press.
  bool dynamic = false;
  /// The base follows a finger that moves beyond the radius.
  bool floating = false;
  /// True while a finger holds the joystick (editor, required).
  DataBank::BasicTypes::BoolData* releaseButton = nullptr;
  /// The output axis (editor, required).
  DataBank::BasicTypes::Vector2Data* axis = nullptr;

  /// `radius` in local units: times the screen width when `radiusIsScreenPercent`.
  float Radius() const;
  /// Sets `radius`. Bindable.
  void DynamicSetRadiusValue(float value) { radius = value; }
  /// Knob back to the centre, flag off, axis (0, 0), finger forgotten; the base stays.
  virtual void ResetJoystick();

  void OnPointerDown(const Engine::PointerEventData& eventData) override;
  void OnPointerUp(const Engine::PointerEventData& eventData) override;
  void OnDrag(const Engine::PointerEventData& eventData) override;

  /// The current centre, local units.
  Engine::Vec2 ReferencePosition() const { return referencePosition; }
  /// The rest position of the base.
  Engine::Vec3 StartPosition() const { return startPosition; }
  bool Touching() const { return touching; }
  int CurrentPointerId() const { return currentPointerId; }

 protected:
  void Awake() override;
  /// Base back to its rest position, then `ResetJoystick`.
  void OnDisable() override;
  /// Knob at the centre plus `delta`, base at the centre.
  void Reposition(Engine::Vec2 delta);
  /// The event's position in the rectangle's local space; (0, 0) when it does not map.
  Engine::Vec2 LocalPoint(const Engine::PointerEventData& eventData) const;
  /// The event comes from the finger being tracked.
  bool Tracks(const Engine::PointerEventData& eventData) const;
  void WriteAxis(Engine::Vec2 value);

  Engine::Vec3 startPosition{0};
  Engine::Vec2 referencePosition{0};
  Engine::Ref<Engine::RectTransform> rectTransform;
  bool touching = false;
  int currentPointerId = 0;
};

}  // namespace Orvessa::Internal::VirtualInput::Components
