/*
 * Adds up the opacity and touch gating an object gets from the groups on it and above it. Groups
 * are folded from the root down, since one that ignores its parents must wipe what was gathered
 * before it. CanvasGroupState::At walks the parents on every call, while CanvasGroupChain::At
 * keeps the found groups and folds their present field values each time.
 */
#include "engine/ui/canvas_group.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace Engine {

float CanvasGroup::EffectiveAlpha() const {
  // std::clamp would let NaN through, so a non-finite alpha counts as fully transparent.
  return std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f;
}

void CanvasGroupState::Fold(const CanvasGroup& group) {
  if (!group.Enabled()) return;
  // Resets before folding this group in: 0.5 gathered above and 0.4 here give 0.4, not 0.2.
  if (group.ignoreParentGroups) *this = CanvasGroupState{};
  alpha *= group.EffectiveAlpha();
  interactable = interactable && group.interactable;
  blocksRaycasts = blocksRaycasts && group.blocksRaycasts;
}

void CanvasGroupState::Apply(const GameObject& object) {
  for (const auto& c : object.Components())
    if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get())) Fold(*group);
}

namespace {
std::vector<const GameObject*> ObjectAndParentsRootFirst(const GameObject& object) {
  std::vector<const GameObject*> chain;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    chain.push_back(&t->GetGameObject());
  std::reverse(chain.begin(), chain.end());
  return chain;
}
}  // namespace

CanvasGroupState CanvasGroupState::At(const GameObject& object) {
  CanvasGroupState state;
  for (const GameObject* o : ObjectAndParentsRootFirst(object)) state.Apply(*o);
  return state;
}

CanvasGroupState CanvasGroupChain::At(const GameObject& object) {
  const World& world = object.GetWorld();
  if (object_ != &object || hierarchyVersion_ != world.HierarchyVersion() ||
      componentListsVersion_ != world.ComponentListsVersion()) {
    groups_.clear();
    // Disabled groups are kept too, as Fold tests Enabled on each call.
    for (const GameObject* o : ObjectAndParentsRootFirst(object))
      for (const auto& c : o->Components())
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) groups_.emplace_back(group);
    object_ = &object;
    hierarchyVersion_ = world.HierarchyVersion();
    componentListsVersion_ = world.ComponentListsVersion();
  }
  CanvasGroupState state;
  for (const Ref<CanvasGroup>& group : groups_)
    if (const CanvasGroup* g = group.Get()) state.Fold(*g);
  return state;
}

}  // namespace Engine
