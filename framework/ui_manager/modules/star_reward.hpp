#pragma once
#include "engine/animation/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace Orvessa::Internal::UIManager::Modules::ScreenWinStars {

/// One star of the win screen: an empty frame, and a full look that its animation brings in.
class StarReward : public Engine::Behaviour {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Parts of the star (editor).
  Engine::Ref<Engine::GameObject> efectsHolder;
  Engine::Ref<Engine::GameObject> imageFull;
  Engine::Ref<Engine::GameObject> imageEmpty;
  /// The star's animation, which shows the full look (editor).
  Engine::Ref<Engine::Animator> anim;

  /// Animation off; effects, full and empty images off, then the star itself off. Bindable.
  void Reset();
  /// Empty frame on; the animation on exactly when `active` (earned); the star itself on.
  /// Bindable.
  void Show(bool active);
};

}  // namespace Orvessa::Internal::UIManager::Modules::ScreenWinStars
