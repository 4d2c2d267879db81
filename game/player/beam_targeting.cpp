// Placeholder bodies so the game links; the player owner replaces them with the behaviour.
#include "game/player/beam_targeting.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"

void BeamTargeting::Trigger() {}
float BeamTargeting::Length() const {
  return 0;
}

void BeamTargeting::RegisterType() {}
