/*
 * Turns each shot of EnemyCombat into a timed burst by running a routine that calls the base
 * launch three times.
 */
#include "game/enemies/boss_combat.hpp"

#include "engine/content/registration.hpp"

namespace {
constexpr float kBurstGap = 0.2f;
constexpr float kFanDegrees = 5;
}  // namespace

void BossCombat::LaunchProjectile(Engine::Vec3 direction) {
  StartRoutine(LaunchLater(direction));
}

// The direction is taken by value because the routine still reads it 0.4 s later, after its caller
// has returned.
Engine::Routine BossCombat::LaunchLater(Engine::Vec3 direction) {
  EnemyCombat::LaunchProjectile(direction);
  co_await Engine::WaitSeconds(kBurstGap);
  EnemyCombat::LaunchProjectile(Engine::AngleAxis(kFanDegrees, Engine::kUp) * direction);
  co_await Engine::WaitSeconds(kBurstGap);
  EnemyCombat::LaunchProjectile(Engine::AngleAxis(-kFanDegrees, Engine::kUp) * direction);
}

void BossCombat::RegisterType() {
  Engine::Register<BossCombat>::Component().Base<EnemyCombat>();
}
