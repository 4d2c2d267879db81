/*
 * Plays a clip on the object's Animation and polls it until it stops. Awake settles the clip name,
 * speed and hide direction that both start calls then hand to PlayAnimation. The poll runs as a
 * routine of this component, so it needs the object to stay active.
 */
#include "framework/ui_manager/ui_transition_animation.hpp"

#include <stdexcept>

#include "engine/core/game_object.hpp"
#include "framework/utilities/behaviour_extensions.hpp"

namespace Orvessa::Internal::UIManager {

void UITransitionAnimation::Awake() {
  animation = GetComponent<Engine::Animation>();
  if (!animation) return;
  if (animationName.empty()) {
    // Only this branch turns on backwards hiding; initialSpeed then keeps its field value.
    animationName = animation->DefaultClipName();
    playBackwardsForHide = true;
  } else if (Engine::AnimationState* state = animation->GetState(animationName)) {
    initialSpeed = state->ConfiguredSpeed();
  }
}

void UITransitionAnimation::StartTransitionShow(TransitionCallback callback) {
  // Switched on before playing, because polling on an inactive object schedules nothing.
  GetGameObject().SetActive(true);
  PlayAnimation(std::move(callback), false);
}

void UITransitionAnimation::StartTransitionHide(TransitionCallback callback) {
  PlayAnimation(std::move(callback), playBackwardsForHide);
}

void UITransitionAnimation::PlayAnimation(TransitionCallback callback, bool playBackwards) {
  Engine::Animation* player = animation.Get();
  if (!player)
    throw std::invalid_argument("UITransitionAnimation on " + GetTransform().Path() +
                                ": no Animation on its object");
  Engine::AnimationState& state = (*player)[animationName];
  state.speed = playBackwards ? -1.0f : initialSpeed;
  // A negative speed has to start at the end: hiding backwards runs from 1 at speed -1, while
  // showing with initialSpeed 2 runs from 0.
  state.SetNormalizedTime(state.speed < 0 ? 1.0f : 0.0f);
  player->Play(animationName);
  Engine::Ref<Engine::Animation> watched(player);
  // The first check happens inside this call, so Play must come before it. A destroyed player
  // counts as finished.
  Utilities::BehaviourExtensions::StartPolling(
      *this, [watched] { return !watched || !watched->IsPlaying(); }, std::move(callback), 0);
}

}  // namespace Orvessa::Internal::UIManager
