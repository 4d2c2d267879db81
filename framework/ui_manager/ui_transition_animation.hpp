#pragma once
#include <string>

#include "engine/animation/animation.hpp"
#include "framework/ui_manager/ui_transition.hpp"

namespace Orvessa::Internal::UIManager {

/// Shows by switching its object on and playing a clip of the object's clip player forwards;
/// hides by playing it (backwards when `playBackwardsForHide`) with the object left on. Calls
/// back once the player has stopped, checked once per frame; switching the object off first
/// stops the check and the callback never runs.
class UITransitionAnimation : public UITransition {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// The clip to play; empty takes the player's default clip and hides backwards.
  std::string animationName;
  /// Hiding plays the clip backwards (speed -1, from its end).
  bool playBackwardsForHide = false;
  /// Speed for showing; on creation the configured speed of `animationName`'s clip.
  float initialSpeed = 1;

  void StartTransitionShow(TransitionCallback callback) override;
  void StartTransitionHide(TransitionCallback callback) override;
  /// The clip player found on creation; absent before.
  Engine::Animation* Player() const { return animation.Get(); }

 protected:
  void Awake() override;

 private:
  /// Plays `animationName` forwards at `initialSpeed` or backwards from the end. Throws
  /// std::invalid_argument when the player has no clip of that name (the callback never runs).
  void PlayAnimation(TransitionCallback callback, bool playBackwards);

  Engine::Ref<Engine::Animation> animation;
};

}  // namespace Orvessa::Internal::UIManager
