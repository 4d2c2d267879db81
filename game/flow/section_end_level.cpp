// Placeholder bodies so the game links; the flow owner replaces them with the behaviour.
#include "game/flow/section_end_level.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"

void SectionEndLevel::TriggerLevelPass() {}
void SectionEndLevel::OnEndAction() {}
void SectionEndLevel::OnTriggerEnter(Engine::Collider& /*other*/) {}

void SectionEndLevel::RegisterType() {}
