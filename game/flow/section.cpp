// Placeholder bodies so the game links; the flow owner replaces them with the behaviour.
#include "game/flow/section.hpp"

#include "engine/core/transform.hpp"

Engine::Transform* Section::EndPivot() const {
  return endPivot.Get();
}

void Section::Awake() {}
void Section::CountEnemies() {}

void Section::RegisterType() {}
