/*
 * Fires an animator trigger and follows the result with two polls, one after the other. The first
 * waits until layer 0 is in a state other than the one noted before the trigger; its callback
 * starts the second, which waits for that layer's state to play through. Only then does the
 * caller's callback run. Both polls belong to this component.
 */
#include "framework/ui_manager/ui_transition_animator_trigger.hpp"

#include <memory>

#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"

#include "framework/utilities/behaviour_extensions.hpp"

namespace Orvessa::Internal::UIManager {

using Utilities::BehaviourExtensions;

void UITransitionAnimatorTrigger::Awake() {
  animator = GetComponent<Engine::Animator>();
}

void UITransitionAnimatorTrigger::StartTransitionShow(TransitionCallback callback) {
  TriggerAnimator(triggerNameShow, std::move(callback));
}

void UITransitionAnimatorTrigger::StartTransitionHide(TransitionCallback callback) {
  TriggerAnimator(triggerNameHide, std::move(callback));
}

void UITransitionAnimatorTrigger::TriggerAnimator(const std::string& triggerName,
                                                  TransitionCallback callback) {
  Engine::Animator* current = animator.Get();
  if (!current) {
    GetWorld().Log().Error("UITransitionAnimatorTrigger on " + GetTransform().Path() +
                           ": no Animator on its object");
    return;
  }
  // Read before the trigger is set, as the first poll recognises the change by comparing with this
  // hash.
  int before = current->GetCurrentAnimatorStateInfo(0).fullPathHash;
  current->SetTrigger(triggerName);
  Engine::Ref<Engine::Animator> watched(current);
  Engine::Ref<UITransitionAnimatorTrigger> self(this);
  auto stateChanged = [watched, before] {
    return watched && watched->GetCurrentAnimatorStateInfo(0).fullPathHash != before;
  };
  // Normalized time counts in lengths of the state: 0.5 is halfway, 1 is one full pass.
  auto stateEnded = [watched] {
    return watched && watched->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f;
  };
  // The second poll starts from the first one's callback, so it belongs to this component too.
  auto waitForEnd = [self, stateEnded, callback = std::move(callback)]() mutable {
    // The callback is moved out here, so this lambda can pass it on only once; the polling routine
    // calls it a single time.
    if (UITransitionAnimatorTrigger* transition = self.Get())
      BehaviourExtensions::StartPolling(*transition, stateEnded, std::move(callback), 0);
  };
  BehaviourExtensions::StartPolling(*this, stateChanged, std::move(waitForEnd), 0);
}

}  // namespace Orvessa::Internal::UIManager
