#pragma once
#include "engine/core/component.hpp"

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

  /// Folds in the enabled groups on `object`.
  void Apply(const class GameObject& object);
  /// The state at `object`, walking up its parents.
  static CanvasGroupState At(const class GameObject& object);
};

}  // namespace Engine
