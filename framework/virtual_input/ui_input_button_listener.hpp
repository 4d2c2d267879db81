#pragma once
#include "engine/core/component.hpp"
#include "engine/ui/pointer_events.hpp"
#include "framework/data_bank/basic_types/data_types.hpp"

namespace Orvessa::Internal::VirtualInput::Components {

/// An on-screen button that holds a bool channel true while one finger presses it.
class UIInputButtonListener : public Engine::Behaviour,
                              public Engine::IPointerDownHandler,
                              public Engine::IPointerUpHandler {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// The channel written (editor, required).
  DataBank::BasicTypes::BoolData* m_virtualButton = nullptr;

  void OnPointerDown(const Engine::PointerEventData& eventData) override;
  void OnPointerUp(const Engine::PointerEventData& eventData) override;
  /// Channel false, finger forgotten.
  void ResetButton();
  bool Touching() const { return touching; }

 protected:
  /// Releases a held button.
  void OnDisable() override;

 private:
  bool touching = false;
  int currentPointerId = 0;
};

}  // namespace Orvessa::Internal::VirtualInput::Components
