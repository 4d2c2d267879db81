#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace Engine {

/// Fades and gates a UI subtree: `alpha` multiplies the opacity of everything below (nested
/// groups multiply), `blocksRaycasts` off lets touches pass through the subtree to what lies
/// behind, `interactable` off turns its buttons and sliders inert. A disabled group has no
/// effect; `ignoreParentGroups` starts afresh from this group.
class CanvasGroup : public Component {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Opacity of the subtree, multiplied down nested groups.
  float alpha = 1;
  /// Off, buttons and sliders below ignore pointers.
  bool interactable = true;
  /// Off, touches pass through the subtree.
  bool blocksRaycasts = true;
  /// Starts afresh here, ignoring the groups above.
  bool ignoreParentGroups = false;

  void SetEnabled(bool enabled) { SetEnabledInternal(enabled); }
  /// `alpha` limited to 0..1 (a tween may overshoot).
  float EffectiveAlpha() const;
  void SetAlpha(float value) { alpha = value; }
};

/// What the canvas groups above an element (and on it) add up to.
struct CanvasGroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  /// Folds in `group` when it is enabled.
  void Fold(const CanvasGroup& group);
  /// Folds in the enabled groups on `object`.
  void Apply(const class GameObject& object);
  /// The state at `object`, walking up its parents.
  static CanvasGroupState At(const class GameObject& object);
};

/// The canvas groups on an object and above it, found once and kept until the world's
/// hierarchy or any object's components change: the state is then folded from them each time
/// without a walk or a cast.
class CanvasGroupChain {
 public:
  /// The same as `CanvasGroupState::At(object)`.
  CanvasGroupState At(const class GameObject& object);

 private:
  /// Root first, in the order `CanvasGroupState::At` folds them.
  std::vector<Ref<CanvasGroup>> groups_;
  const class GameObject* object_ = nullptr;
  uint64_t hierarchyVersion_ = 0;
  uint64_t componentListsVersion_ = 0;
};

}  // namespace Engine
