/*
 * Pointer handlers record press and hover flags, and UpdateTint turns those plus interactability
 * into one tint; pointer clicks and code share Click.
 */
#include "engine/ui/button.hpp"

#include "engine/core/game_object.hpp"

namespace Engine {

bool Button::IsInteractable() const {
  return interactable && groups_.At(GetGameObject()).interactable;
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  UpdateTint();
}

void Button::Click() {
  if (!IsInteractable()) return;
  // An onClick listener may destroy this button; `self` then tests false and the member `clicked`
  // is left untouched.
  Ref<Button> self(this);
  onClick.Invoke();
  if (self) clicked.Raise();
}

void Button::OnPointerDown(const PointerEventData&) {
  pressed_ = true;
  UpdateTint();
}

void Button::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  UpdateTint();
}

void Button::OnPointerClick(const PointerEventData&) {
  Click();
}

void Button::OnPointerEnter(const PointerEventData&) {
  hovered_ = true;
  UpdateTint();
}

void Button::OnPointerExit(const PointerEventData&) {
  hovered_ = false;
  UpdateTint();
}

void Button::OnDisable() {
  pressed_ = hovered_ = false;
  UpdateTint();
}

void Button::LateUpdate() {
  // Picks up changes that no handler sees, such as a write to `interactable` or to a group above.
  UpdateTint();
}

void Button::UpdateTint() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  Color tint = normalColor;
  // First match wins: a disabled button shows disabledColor even while pressed.
  if (!IsInteractable())
    tint = disabledColor;
  else if (pressed_)
    tint = pressedColor;
  else if (hovered_)
    tint = highlightedColor;
  g->SetTint(tint);
}

}  // namespace Engine
