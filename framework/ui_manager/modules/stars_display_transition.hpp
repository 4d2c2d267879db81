#pragma once
#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/ui/text.hpp"
#include "framework/ui_manager/modules/star_reward.hpp"
#include "framework/ui_manager/ui_transition.hpp"

namespace Orvessa::Internal::UIManager::Modules::ScreenWinStars {

/// The win screen's show transition: a rating label and up to three stars revealed one after
/// another, as the context's "Stars" says. It never calls the callbacks it is given.
class StarsDisplayTransition : public UITransition {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Seconds after the show at which stars 0, 1 and 2 appear.
  static constexpr float kFirstStarTime = 1.0f;
  static constexpr float kStarInterval = 0.4f;

  /// The stars, at least three (editor).
  std::vector<Engine::Ref<StarReward>> stars;
  /// The banner, switched back on by the screen's animation (editor).
  Engine::Ref<Engine::GameObject> bannerGraphic;
  /// Shows the rating (editor).
  Engine::Ref<Engine::Text> label;
  /// The screen's animation; its trigger "Show" plays the reveal (editor).
  Engine::Ref<Engine::Animator> anim;
  /// Effects switched on with the reveal (editor, optional).
  Engine::Ref<Engine::GameObject> effectHolder;

  /// `ShowRewards` with the context's "Stars"; `callback` is not called.
  void StartTransitionShow(TransitionCallback callback) override;
  /// Stops a running reveal and `Reset`s; `callback` is not called.
  void StartTransitionHide(TransitionCallback callback) override;
  /// Animation off, effects and banner off, every star reset. Bindable.
  void Reset();
  /// The rating text of `number` stars: "Try Again?", "Nice", "Good", "Perfect!", else "".
  static std::string RatingText(int number);
  /// The running reveal, if any.
  const Engine::SequenceHandle& Sequence() const { return seq; }

 private:
  void ShowRewards(int number);
  void ShowStar(size_t index, bool earned);

  Engine::SequenceHandle seq;
};

}  // namespace Orvessa::Internal::UIManager::Modules::ScreenWinStars
