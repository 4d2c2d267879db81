/*
 * Runs a panel's show and hide through transition components and switches blocksRaycasts around
 * them. It is off from Awake and from the start of each Hide, and on again in FinalizeShow. The
 * finalizers run from the transition's callback, so a transition that never calls back leaves its
 * finalizer unrun.
 */
#include "framework/ui_manager/ui_behaviour.hpp"

#include <vector>

#include "engine/core/game_object.hpp"

namespace Orvessa::Internal::UIManager {

void UIBehaviour::Awake() {
  m_canvasGroup = &GetGameObject().GetOrAddComponent<Engine::CanvasGroup>();
  m_canvasGroup->blocksRaycasts = false;
  ResolveTransitions();
}

void UIBehaviour::ResolveTransitions() {
  if (showTransition && hideTransition) return;
  // Collected before anything is added: on an object with no transition, show and hide each get a
  // new basic one. With a single transition, show takes it and hide gets the new one.
  std::vector<UITransition*> collected = GetGameObject().GetComponents<UITransition>();
  if (!showTransition)
    showTransition =
        collected.empty() ? &GetGameObject().AddComponent<UITransitionBasic>() : collected[0];
  if (!hideTransition)
    hideTransition =
        collected.size() >= 2 ? collected[1] : &GetGameObject().AddComponent<UITransitionBasic>();
}

void UIBehaviour::Start() {
  if (showAtStart)
    Show();
  else
    Hide();
}

void UIBehaviour::Show() {
  Show(nullptr);
}

void UIBehaviour::Show(TransitionCallback callback) {
  ResolveTransitions();
  // The callback may run later, so it checks this reference first; the caller's callback runs even
  // when the panel is gone.
  Engine::Ref<UIBehaviour> self(this);
  showTransition->StartTransitionShow([self, callback = std::move(callback)] {
    if (UIBehaviour* screen = self.Get()) screen->FinalizeShow();
    if (callback) callback();
  });
}

void UIBehaviour::FinalizeShow() {
  if (m_canvasGroup) m_canvasGroup->blocksRaycasts = true;
}

void UIBehaviour::Hide() {
  Hide(nullptr);
}

void UIBehaviour::Hide(TransitionCallback callback) {
  ResolveTransitions();
  if (m_canvasGroup) m_canvasGroup->blocksRaycasts = false;
  Engine::Ref<UIBehaviour> self(this);
  hideTransition->StartTransitionHide([self, callback = std::move(callback)] {
    if (UIBehaviour* screen = self.Get()) screen->FinalizeHide();
    if (callback) callback();
  });
}

void UIBehaviour::FinalizeHide() {}

}  // namespace Orvessa::Internal::UIManager
