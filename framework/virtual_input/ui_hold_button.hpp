#pragma once
#include "engine/core/bound_event.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/pointer_events.hpp"

namespace Orvessa::Internal::VirtualInput::Components {

/// A button that reports its pressed and hovered states, and how long each has lasted, through
/// editor-bound events; a release over it (or anywhere, with `clickWhenOutside`) is a click.
class UIHoldButton : public Engine::Behaviour,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerUpHandler,
                     public Engine::IPointerEnterHandler,
                     public Engine::IPointerExitHandler {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Times count in real time instead of game time.
  bool unscaledTime = false;
  /// Leaving the button while pressed releases it.
  bool unpressWhenExit = false;
  /// A release counts as a click even off the button.
  bool clickWhenOutside = false;

  Engine::BoundEvent<> onClicked;
  Engine::BoundEvent<bool> onPressedStateChange;
  Engine::BoundEvent<bool> onHoveredStateChange;
  /// Seconds pressed / hovered so far, each frame while it lasts and 0 when it ends.
  Engine::BoundEvent<float> onPressedTimeChange;
  Engine::BoundEvent<float> onHoveredTimeChange;

  void OnPointerDown(const Engine::PointerEventData& eventData) override;
  void OnPointerUp(const Engine::PointerEventData& eventData) override;
  void OnPointerEnter(const Engine::PointerEventData& eventData) override;
  void OnPointerExit(const Engine::PointerEventData& eventData) override;

  bool Pressed() const { return m_internalPressed; }
  bool Hovered() const { return m_internalHovered; }
  float PressedTime() const { return m_internalPressedTime; }
  float HoveredTime() const { return m_internalHoveredTime; }

 protected:
  /// Grows the pressed, then the hovered time by the frame time and reports them.
  void Update() override;

 private:
  void Unpress();

  bool m_internalPressed = false;
  bool m_internalHovered = false;
  float m_internalPressedTime = 0;
  float m_internalHoveredTime = 0;
};

}  // namespace Orvessa::Internal::VirtualInput::Components
