/*
 * Switches the parts of one star, skipping unset ones. Show leaves imageFull and efectsHolder as
 * they are, so Reset is what clears them before the next reveal.
 */
#include "framework/ui_manager/modules/star_reward.hpp"

namespace Orvessa::Internal::UIManager::Modules::ScreenWinStars {

void StarReward::Reset() {
  if (anim) anim->SetEnabled(false);
  if (efectsHolder) efectsHolder->SetActive(false);
  if (imageFull) imageFull->SetActive(false);
  if (imageEmpty) imageEmpty->SetActive(false);
  GetGameObject().SetActive(false);
}

void StarReward::Show(bool active) {
  if (imageEmpty) imageEmpty->SetActive(true);
  if (anim) anim->SetEnabled(active);
  GetGameObject().SetActive(true);
}

}  // namespace Orvessa::Internal::UIManager::Modules::ScreenWinStars
