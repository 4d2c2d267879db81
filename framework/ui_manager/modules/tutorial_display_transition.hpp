#pragma once
#include "engine/tween/tween_handle.hpp"
#include "engine/ui/canvas_group.hpp"
#include "framework/ui_manager/ui_transition.hpp"

namespace Orvessa::Internal::UIManager::Modules::IdleTutorial {

/// The tutorial hint: fades in after a delay, hides at once. Calls back at once either way.
class TutorialDisplayTransition : public UITransition {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Seconds before the fade-in starts (editor).
  float delay = 0;
  /// The hint's group, faded (editor, required).
  Engine::Ref<Engine::CanvasGroup> canvasGroup;

  /// `Show(delay)`, then the callback.
  void StartTransitionShow(TransitionCallback callback) override;
  /// Alpha 0 at once (a running fade is killed), then the callback.
  void StartTransitionHide(TransitionCallback callback) override;
  /// After `d` seconds, fades the alpha from its value then to 1 over 1 s. Bindable.
  void Show(float d);
  /// The running fade, if any.
  const Engine::SequenceHandle& Sequence() const { return seq; }

 private:
  Engine::SequenceHandle seq;
};

}  // namespace Orvessa::Internal::UIManager::Modules::IdleTutorial
