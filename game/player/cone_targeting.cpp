// Placeholder bodies so the game links; the player owner replaces them with the behaviour.
#include "game/player/cone_targeting.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"

void ConeTargeting::Trigger() {}
float ConeTargeting::Length() const {
  return 0;
}
float ConeTargeting::SpreadAngle() const {
  return 0;
}
float ConeTargeting::AngleBetweenChecks() const {
  return 0;
}

void ConeTargeting::RegisterType() {}
