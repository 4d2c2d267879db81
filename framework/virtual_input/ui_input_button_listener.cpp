#include "framework/virtual_input/ui_input_button_listener.hpp"

namespace Orvessa::Internal::VirtualInput::Components {

void UIInputButtonListener::OnPointerDown(const Engine::PointerEventData& eventData) {
  if (touching) return;
  touching = true;
  currentPointerId = eventData.pointerId;
  // A channel notifies only on a change, so an equal value is not written again.
  if (m_virtualButton) m_virtualButton->SetValue(true);
}

void UIInputButtonListener::OnPointerUp(const Engine::PointerEventData& eventData) {
  if (touching && eventData.pointerId == currentPointerId) ResetButton();
}

void UIInputButtonListener::ResetButton() {
  if (m_virtualButton) m_virtualButton->SetValue(false);
  touching = false;
}

void UIInputButtonListener::OnDisable() {
  if (touching) ResetButton();
}

}  // namespace Orvessa::Internal::VirtualInput::Components
