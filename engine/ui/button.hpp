#pragma once
#include "engine/core/bound_event.hpp"
#include "engine/core/component.hpp"
#include "engine/core/signal.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_events.hpp"

namespace Engine {

/// A pressable UI element: a click (a press and release over the button) raises `onClick`
/// (content-wired calls, then code listeners) and `clicked`. Its target graphic (the graphic on
/// its object unless set) is tinted by state. Inert while not interactable, itself or through
/// a canvas group above it.
class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Takes clicks; off shows `disabledColor`.
  bool interactable = true;
  /// The graphic tinted by state; the one on this object when not set.
  Ref<Graphic> targetGraphic;
  /// Tints for each state, multiplying the graphic's colour.
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// Content-wired calls, then code listeners, on each click.
  BoundEvent<> onClick;
  /// Raised after `onClick`, for code.
  Signal<> clicked;

  /// Interactable here and in every canvas group above.
  bool IsInteractable() const;
  void SetInteractable(bool value) { interactable = value; }
  /// Clicks as if tapped (does nothing when not interactable).
  void Click();
  bool IsPressed() const { return pressed_; }
  bool IsHovered() const { return hovered_; }

  /// Pointer handlers: press and hover looks, and the click.
  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnPointerClick(const PointerEventData& eventData) override;
  void OnPointerEnter(const PointerEventData& eventData) override;
  void OnPointerExit(const PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void UpdateTint();
  bool pressed_ = false;
  bool hovered_ = false;
  /// Read for the tint every frame.
  mutable CanvasGroupChain groups_;
};

}  // namespace Engine
