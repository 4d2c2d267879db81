#pragma once
#include <string>

#include "engine/animation/animator.hpp"
#include "framework/ui_manager/ui_transition.hpp"

namespace Orvessa::Internal::UIManager {

/// Shows or hides by firing a trigger of the object's animator, then waits (checking once per
/// frame) for the animator to enter another state and play it to its end before calling
/// back. The object is not switched on or off. A trigger that changes no state never calls
/// back.
class UITransitionAnimatorTrigger : public UITransition {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Trigger parameters of the animator's controller (editor).
  std::string triggerNameShow;
  std::string triggerNameHide;

  void StartTransitionShow(TransitionCallback callback) override;
  void StartTransitionHide(TransitionCallback callback) override;
  /// The animator found on creation; absent before.
  Engine::Animator* GetAnimator() const { return animator.Get(); }

 protected:
  void Awake() override;

 private:
  void TriggerAnimator(const std::string& triggerName, TransitionCallback callback);

  Engine::Ref<Engine::Animator> animator;
};

}  // namespace Orvessa::Internal::UIManager
