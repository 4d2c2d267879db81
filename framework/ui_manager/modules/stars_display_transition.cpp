/*
 * Plays the win screen's star reveal. Showing reads the star count once, sets the label at once
 * and hands the count to a timed sequence that turns the stars on one by one. Show and hide share
 * that one sequence handle, so a new reveal replaces the last.
 */
#include "framework/ui_manager/modules/stars_display_transition.hpp"

#include "engine/tween/tweens.hpp"
#include "framework/base_template/game_context_base.hpp"
#include "framework/ui_manager/modules/progress_context.hpp"

namespace Orvessa::Internal::UIManager::Modules::ScreenWinStars {

std::string StarsDisplayTransition::RatingText(int number) {
  switch (number) {
    case 0:
      return "Try Again?";
    case 1:
      return "Nice";
    case 2:
      return "Good";
    case 3:
      return "Perfect!";
    default:
      return "";
  }
}

void StarsDisplayTransition::StartTransitionShow(TransitionCallback) {
  BaseTemplate::GameContextBase* context = ProgressContext(*this);
  // Without a context the count is 0, which reads "Try Again?" and leaves the stars empty.
  ShowRewards(context ? context->GetInt("Stars") : 0);
}

void StarsDisplayTransition::StartTransitionHide(TransitionCallback) {
  // A reveal left running would pop its remaining stars over the next level.
  seq.Kill();
  Reset();
}

// Leaves `seq` alone, so a reveal still running must be killed first.
void StarsDisplayTransition::Reset() {
  if (anim) anim->SetEnabled(false);
  if (effectHolder) effectHolder->SetActive(false);
  if (bannerGraphic) bannerGraphic->SetActive(false);
  for (const Engine::Ref<StarReward>& star : stars)
    if (star) star->Reset();
}

void StarsDisplayTransition::ShowStar(size_t index, bool earned) {
  if (index < stars.size() && stars[index]) stars[index]->Show(earned);
}

void StarsDisplayTransition::ShowRewards(int number) {
  if (label) label->SetText(RatingText(number));
  seq.Kill();
  seq = Engine::MakeSequence(*this);
  // Every star gets its empty frame here, so unearned ones are visible from the start; star 0 is
  // then shown again with its real result.
  seq.InsertCallback(kFirstStarTime, [this, number] {
    for (const Engine::Ref<StarReward>& star : stars)
      if (star) star->Show(false);
    if (effectHolder) effectHolder->SetActive(true);
    if (anim) {
      anim->SetEnabled(true);
      anim->SetTrigger("Show");
    }
    ShowStar(0, number > 0);
  });
  // With `number` 2, star 1 is earned at 1.4 s (2 > 1) and star 2 stays empty at 1.8 s.
  seq.InsertCallback(kFirstStarTime + kStarInterval, [this, number] { ShowStar(1, number > 1); });
  seq.InsertCallback(kFirstStarTime + 2 * kStarInterval,
                     [this, number] { ShowStar(2, number > 2); });
}

}  // namespace Orvessa::Internal::UIManager::Modules::ScreenWinStars
