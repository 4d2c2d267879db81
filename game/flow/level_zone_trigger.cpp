// Placeholder bodies so the game links; the flow owner replaces them with the behaviour.
#include "game/flow/level_zone_trigger.hpp"

#include "engine/physics/collider.hpp"

void LevelZoneTrigger::OnTriggerStay(Engine::Collider& /*other*/) {}

void LevelZoneTrigger::RegisterType() {}
