// Placeholder bodies so the game links; the flow owner replaces them with the behaviour.
#include "game/flow/pool_manager.hpp"

#include <stdexcept>

#include "engine/core/game_object.hpp"

Engine::GameObject& PoolManager::SpawnEntity(Entities /*type*/, Engine::Vec3 /*atPosition*/) {
  throw std::logic_error("PoolManager::SpawnEntity is not written yet");
}
void PoolManager::DespawnLevel(Engine::GameObject& /*level*/) {}

void PoolManager::RegisterType() {}
