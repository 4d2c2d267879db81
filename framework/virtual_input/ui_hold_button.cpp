/*
 * Turns pointer events into a pressed and a hovered flag and raises an event whenever a handler
 * sets or clears one. Update adds the frame time to the timer of whichever flag is set, while
 * release and exit zero their timer and report 0. Unpress is the release path shared by pointer up
 * and by leaving the button.
 */
#include "framework/virtual_input/ui_hold_button.hpp"

#include "engine/core/world.hpp"

namespace Orvessa::Internal::VirtualInput::Components {

void UIHoldButton::OnPointerDown(const Engine::PointerEventData&) {
  m_internalPressed = true;
  onPressedStateChange.Invoke(true);
}

void UIHoldButton::Unpress() {
  m_internalPressed = false;
  onPressedStateChange.Invoke(false);
  m_internalPressedTime = 0;
  onPressedTimeChange.Invoke(0.0f);
}

void UIHoldButton::OnPointerUp(const Engine::PointerEventData&) {
  Unpress();
  // Unpress has already run, so listeners hear of the release before the click.
  if (m_internalHovered || clickWhenOutside) onClicked.Invoke();
}

void UIHoldButton::OnPointerEnter(const Engine::PointerEventData&) {
  m_internalHovered = true;
  onHoveredStateChange.Invoke(true);
}

void UIHoldButton::OnPointerExit(const Engine::PointerEventData&) {
  m_internalHovered = false;
  onHoveredStateChange.Invoke(false);
  m_internalHoveredTime = 0;
  onHoveredTimeChange.Invoke(0.0f);
  // The hovered flag is already cleared here, so only clickWhenOutside can turn this release into
  // a click.
  if (m_internalPressed && unpressWhenExit) {
    Unpress();
    if (clickWhenOutside) onClicked.Invoke();
  }
}

void UIHoldButton::Update() {
  const Engine::Time& time = GetWorld().Time();
  float dt = unscaledTime ? time.unscaledDeltaTime() : time.deltaTime();
  if (m_internalPressed) {
    m_internalPressedTime += dt;
    onPressedTimeChange.Invoke(m_internalPressedTime);
  }
  if (m_internalHovered) {
    m_internalHoveredTime += dt;
    onHoveredTimeChange.Invoke(m_internalHoveredTime);
  }
}

}  // namespace Orvessa::Internal::VirtualInput::Components
