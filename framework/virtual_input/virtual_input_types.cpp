/*
 * Registers the on-screen input behaviours with their base types, the fields content may set,
 * their bindable methods and their validation checks. RegisterVirtualInputTypes runs the
 * RegisterType functions, with UIJoystick ahead of the slingshot variant that names it as base,
 * and the namespaced drag-threshold class ahead of the global one derived from it.
 */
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

// Reports each problem on its own instead of stopping at the first, so one pass lists them all.
// The background is not checked because it may stay empty: the joystick tests it before each use.
void CheckJoystick(const Components::UIJoystick& j, const Validation& v) {
  // Written as a negated comparison so that NaN is reported too; a test for radius <= 0 would let
  // it through.
  if (!(j.radius > 0)) v.Error("radius", "must be positive (the axis divides by it)");
  if (!j.releaseButton) v.Error("releaseButton", "is required");
  if (!j.axis) v.Error("axis", "is required");
  if (!j.handle) v.Error("handle", "is required");
  // Awake looks for the RectTransform on this same object, and without one LocalPoint returns (0,
  // 0) for every event.
  if (!j.GetGameObject().GetComponent<Engine::RectTransform>())
    v.Error("rectTransform", "needs a RectTransform on the same object");
}

}  // namespace

void RegisterVirtualInputTypes() {
  using namespace Components;
  UIJoystick::RegisterType();
  UISlingshotJoystick::RegisterType();
  UIInputButtonListener::RegisterType();
  UIHoldButton::RegisterType();
  // One behaviour under two names: the namespaced one and the global one.
  Utilities::Components::DragThresholdUtil::RegisterType();
  ::DragThresholdUtil::RegisterType();
}

void Components::UIJoystick::RegisterType() {
  using namespace Components;
  // ResetJoystick is virtual, so a call through this member pointer on a slingshot joystick runs
  // the override, which also hides the band.
  Register<UIJoystick>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&UIJoystick::handle)
      .TK_FIELD(&UIJoystick::background)
      .TK_FIELD(&UIJoystick::radiusIsScreenPercent)
      .TK_FIELD(&UIJoystick::radius)
      .TK_FIELD(&UIJoystick::dynamic)
      .TK_FIELD(&UIJoystick::floating)
      .TK_FIELD(&UIJoystick::releaseButton)
      .TK_FIELD(&UIJoystick::axis)
      .Method("DynamicSetRadiusValue", &UIJoystick::DynamicSetRadiusValue)
      .Method("ResetJoystick", &UIJoystick::ResetJoystick)
      .Validate(CheckJoystick);
}

void Components::UISlingshotJoystick::RegisterType() {
  using namespace Components;
  // Only the band's fields are listed; the joystick's own fields, methods and check are registered
  // with UIJoystick, the base named here.
  Register<UISlingshotJoystick>::Component()
      .Base<UIJoystick>()
      .TK_FIELD(&UISlingshotJoystick::lineRenderer)
      .TK_FIELD(&UISlingshotJoystick::lineMinColor)
      .TK_FIELD(&UISlingshotJoystick::lineMaxColor);
}

void Components::UIInputButtonListener::RegisterType() {
  using namespace Components;
  Register<UIInputButtonListener>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&UIInputButtonListener::m_virtualButton)
      .Method("ResetButton", &UIInputButtonListener::ResetButton)
      .Validate([](const UIInputButtonListener& b, const Validation& v) {
        // At run time a null channel is skipped without a word and presses write nothing, so this
        // check is what makes the gap visible.
        if (!b.m_virtualButton) v.Error("m_virtualButton", "is required");
      });
}

void Components::UIHoldButton::RegisterType() {
  using namespace Components;
  Register<UIHoldButton>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&UIHoldButton::unscaledTime)
      .TK_FIELD(&UIHoldButton::unpressWhenExit)
      .TK_FIELD(&UIHoldButton::clickWhenOutside)
      .TK_FIELD(&UIHoldButton::onClicked)
      .TK_FIELD(&UIHoldButton::onPressedStateChange)
      .TK_FIELD(&UIHoldButton::onHoveredStateChange)
      .TK_FIELD(&UIHoldButton::onPressedTimeChange)
      .TK_FIELD(&UIHoldButton::onHoveredTimeChange);
}

}  // namespace Orvessa::Internal::VirtualInput

void Orvessa::Internal::Utilities::Components::DragThresholdUtil::RegisterType() {
  // The name is spelled out because the global class has the same short name, and the two must be
  // told apart. Inside this member function the bare DragThresholdUtil means the namespaced class.
  Engine::Register<DragThresholdUtil>::Component(
      "Orvessa.Internal.Utilities.Components.DragThresholdUtil")
      .Base<Engine::Behaviour>();
}

void DragThresholdUtil::RegisterType() {
  // Here the bare name means the global class. It inherits Start unchanged, so both registered
  // types scale the threshold alike.
  Engine::Register<DragThresholdUtil>::Component()
      .Base<Orvessa::Internal::Utilities::Components::DragThresholdUtil>();
}
