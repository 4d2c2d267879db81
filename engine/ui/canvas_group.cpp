/*
 * Combines the fading and input gating of the canvas groups along an element's ancestor chain. At
 * collects the chain up to the root, then folds in each object's groups from the root down. The
 * result is computed anew on each call.
 */
#include "engine/ui/canvas_group.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.hpp"

namespace Engine {

float CanvasGroup::EffectiveAlpha() const {
  // std::clamp would let NaN through, so a non-finite alpha counts as 0.
  return std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f;
}

void CanvasGroupState::Apply(const GameObject& object) {
  for (const auto& c : object.Components()) {
    const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
    if (!group || !group->Enabled()) continue;
    // Drops all that was folded in so far, which is why At goes root first. Alphas 0.5 and 0.5
    // give 0.25, or 0.5 if the second ignores its parents.
    if (group->ignoreParentGroups) *this = CanvasGroupState{};
    alpha *= group->EffectiveAlpha();
    interactable = interactable && group->interactable;
    blocksRaycasts = blocksRaycasts && group->blocksRaycasts;
  }
}

CanvasGroupState CanvasGroupState::At(const GameObject& object) {
  std::vector<const GameObject*> chain;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    chain.push_back(&t->GetGameObject());
  CanvasGroupState state;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) state.Apply(**it);
  return state;
}

}  // namespace Engine
