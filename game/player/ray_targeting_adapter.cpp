// Placeholder bodies so the game links; the player owner replaces them with the behaviour.
#include "game/player/ray_targeting_adapter.hpp"

#include "game/player/player_move.hpp"
#include "game/player/ray_targeting.hpp"

RayTargeting* RayTargetingAdapter::Targeting() const {
  return targeting.Get();
}
PlayerMove* RayTargetingAdapter::Move() const {
  return move.Get();
}

void RayTargetingAdapter::Awake() {}

void RayTargetingAdapter::RegisterType() {}
