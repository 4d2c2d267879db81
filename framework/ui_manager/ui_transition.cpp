/*
 * Ends both kinds of transition within the start call itself, so the callback has already run when
 * the call returns.
 */
#include "framework/ui_manager/ui_transition.hpp"

#include "engine/core/game_object.hpp"

namespace Orvessa::Internal::UIManager {

void UITransition::StartTransitionHide(TransitionCallback callback) {
  if (callback) callback();
}

void UITransition::StartTransitionShow(TransitionCallback callback) {
  if (callback) callback();
}

void UITransitionBasic::StartTransitionHide(TransitionCallback callback) {
  // Switched before the callback, which therefore already finds the object inactive.
  GetGameObject().SetActive(false);
  if (callback) callback();
}

void UITransitionBasic::StartTransitionShow(TransitionCallback callback) {
  GetGameObject().SetActive(true);
  if (callback) callback();
}

}  // namespace Orvessa::Internal::UIManager
