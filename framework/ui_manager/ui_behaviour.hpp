#pragma once
#include "engine/core/object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "framework/ui_manager/ui_transition.hpp"

namespace Orvessa::Internal::UIManager {

/// A screen or panel: shows and hides its object through two exchangeable transitions and
/// takes touches only while fully shown (its canvas group's blocks-touches switch).
class UIBehaviour : public Engine::Behaviour {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Run by `Show` (editor, optional: the first transition component of the object, else a
  /// new basic one).
  Engine::Ref<UITransition> showTransition;
  /// Run by `Hide` (editor, optional: the second transition component, else a new basic one).
  Engine::Ref<UITransition> hideTransition;
  /// Show (true) or hide (false) at first activation.
  bool showAtStart = false;

  /// `Show(none)`. Bindable.
  virtual void Show();
  /// Runs the show transition; when it calls back, `FinalizeShow` and then `callback`.
  virtual void Show(TransitionCallback callback);
  /// The panel starts to take touches.
  virtual void FinalizeShow();
  /// `Hide(none)`. Bindable.
  virtual void Hide();
  /// Stops taking touches at once, then runs the hide transition; when it calls back,
  /// `FinalizeHide` and then `callback`.
  virtual void Hide(TransitionCallback callback);
  /// Nothing in the base.
  virtual void FinalizeHide();

  /// The panel's group, made on creation.
  Engine::CanvasGroup* CanvasGroup() const { return m_canvasGroup.Get(); }

 protected:
  /// Takes (or adds) the canvas group with touches off, and fills in missing transitions.
  void Awake() override;
  /// `Show()` or `Hide()` as `showAtStart` says.
  void Start() override;

 private:
  /// Fills in missing transitions; also before `Awake` when a bound event shows a panel whose
  /// object never woke.
  void ResolveTransitions();

  Engine::Ref<Engine::CanvasGroup> m_canvasGroup;
};

}  // namespace Orvessa::Internal::UIManager
