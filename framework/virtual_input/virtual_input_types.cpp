#include "engine/content/registration.hpp"
#include "framework/framework_types.hpp"
#include "framework/virtual_input/drag_threshold_util.hpp"
#include "framework/virtual_input/ui_hold_button.hpp"
#include "framework/virtual_input/ui_input_button_listener.hpp"
#include "framework/virtual_input/ui_joystick.hpp"
#include "framework/virtual_input/ui_slingshot_joystick.hpp"

namespace Orvessa::Internal::VirtualInput {

namespace {

using Engine::Register;
using Engine::Validation;

void CheckJoystick(const Components::UIJoystick& j, const Validation& v) {
  if (!(j.radius > 0)) v.Error("radius", "must be positive (the axis divides by it)");
  if (!j.releaseButton) v.Error("releaseButton", "is required");
  if (!j.axis) v.Error("axis", "is required");
  if (!j.handle) v.Error("handle", "is required");
  if (!j.GetGameObject().GetComponent<Engine::RectTransform>())
    v.Error("rectTransform", "needs a RectTransform on the same object");
}

}  // namespace

void RegisterVirtualInputTypes() {
  using namespace Components;
  Register<UIJoystick>::Component("UIJoystick")
      .Base<Engine::Behaviour>()
      .Field("handle", &UIJoystick::handle)
      .Field("background", &UIJoystick::background)
      .Field("radiusIsScreenPercent", &UIJoystick::radiusIsScreenPercent)
      .Field("radius", &UIJoystick::radius)
      .Field("dynamic", &UIJoystick::dynamic)
      .Field("floating", &UIJoystick::floating)
      .Field("releaseButton", &UIJoystick::releaseButton)
      .Field("axis", &UIJoystick::axis)
      .Method("DynamicSetRadiusValue", &UIJoystick::DynamicSetRadiusValue)
      .Method("ResetJoystick", &UIJoystick::ResetJoystick)
      .Validate(CheckJoystick);
  Register<UISlingshotJoystick>::Component("UISlingshotJoystick")
      .Base<UIJoystick>()
      .Field("lineRenderer", &UISlingshotJoystick::lineRenderer)
      .Field("lineMinColor", &UISlingshotJoystick::lineMinColor)
      .Field("lineMaxColor", &UISlingshotJoystick::lineMaxColor);
  Register<UIInputButtonListener>::Component("UIInputButtonListener")
      .Base<Engine::Behaviour>()
      .Field("m_virtualButton", &UIInputButtonListener::m_virtualButton)
      .Method("ResetButton", &UIInputButtonListener::ResetButton)
      .Validate([](const UIInputButtonListener& b, const Validation& v) {
        if (!b.m_virtualButton) v.Error("m_virtualButton", "is required");
      });
  Register<UIHoldButton>::Component("UIHoldButton")
      .Base<Engine::Behaviour>()
      .Field("unscaledTime", &UIHoldButton::unscaledTime)
      .Field("unpressWhenExit", &UIHoldButton::unpressWhenExit)
      .Field("clickWhenOutside", &UIHoldButton::clickWhenOutside)
      .Field("onClicked", &UIHoldButton::onClicked)
      .Field("onPressedStateChange", &UIHoldButton::onPressedStateChange)
      .Field("onHoveredStateChange", &UIHoldButton::onHoveredStateChange)
      .Field("onPressedTimeChange", &UIHoldButton::onPressedTimeChange)
      .Field("onHoveredTimeChange", &UIHoldButton::onHoveredTimeChange);
  // One behaviour under two names: the namespaced one and the global one.
  Register<Utilities::Components::DragThresholdUtil>::Component(
      "Orvessa.Internal.Utilities.Components.DragThresholdUtil")
      .Base<Engine::Behaviour>();
  Register<::DragThresholdUtil>::Component("DragThresholdUtil")
      .Base<Utilities::Components::DragThresholdUtil>();
}

}  // namespace Orvessa::Internal::VirtualInput
