/*
 * Fades the hint's canvas group through one sequence held in seq; show and hide both kill it
 * first, so an old fade cannot change the alpha afterwards.
 */
#include "framework/ui_manager/modules/tutorial_display_transition.hpp"

#include "engine/tween/tweens.hpp"
#include "engine/ui/ui_tweens.hpp"

namespace Orvessa::Internal::UIManager::Modules::IdleTutorial {

void TutorialDisplayTransition::StartTransitionShow(TransitionCallback callback) {
  Show(delay);
  UITransition::StartTransitionShow(std::move(callback));
}

void TutorialDisplayTransition::Show(float d) {
  seq.Kill();
  if (!canvasGroup) return;
  seq = Engine::MakeSequence(*this);
  // A negative d counts as 0. Show(2) starts at 2 seconds and reaches full alpha at 3.
  seq.Insert(d > 0 ? d : 0.0f, Engine::TweenAlpha(*canvasGroup, 1.0f, 1.0f, this));
}

void TutorialDisplayTransition::StartTransitionHide(TransitionCallback callback) {
  seq.Kill();
  if (canvasGroup) canvasGroup->alpha = 0;
  UITransition::StartTransitionHide(std::move(callback));
}

}  // namespace Orvessa::Internal::UIManager::Modules::IdleTutorial
