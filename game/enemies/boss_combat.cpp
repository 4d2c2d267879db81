// Placeholder bodies so the game links; the enemies owner replaces them with the behaviour.
#include "game/enemies/boss_combat.hpp"

void BossCombat::LaunchProjectile(Engine::Vec3 /*direction*/) {}
Engine::Routine BossCombat::LaunchLater(Engine::Vec3 /*direction*/) {
  co_return;
}

void BossCombat::RegisterType() {}
