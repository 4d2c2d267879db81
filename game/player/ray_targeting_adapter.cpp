/*
 * Looks up two components of its own object once on waking and hands them out as plain pointers;
 * the getters have nothing to give before `Awake` has run.
 */
#include "game/player/ray_targeting_adapter.hpp"

#include "engine/content/registration.hpp"
#include "game/player/player_move.hpp"
#include "game/player/ray_targeting.hpp"

RayTargeting* RayTargetingAdapter::Targeting() const {
  return targeting.Get();
}
PlayerMove* RayTargetingAdapter::Move() const {
  return move.Get();
}

void RayTargetingAdapter::Awake() {
  targeting = GetComponent<RayTargeting>();
  move = GetComponent<PlayerMove>();
}

void RayTargetingAdapter::RegisterType() {
  Engine::Register<RayTargetingAdapter>::Component().Base<Engine::Behaviour>();
}
