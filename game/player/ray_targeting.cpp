// Placeholder bodies so the game links; the player owner replaces them with the behaviour.
#include "game/player/ray_targeting.hpp"

#include "engine/core/transform.hpp"

void RayTargeting::Trigger() {}
float RayTargeting::Length() const {
  return 1;
}

void RayTargeting::RegisterType() {}
