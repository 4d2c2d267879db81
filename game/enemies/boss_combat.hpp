#pragma once
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"
#include "game/enemies/enemy_combat.hpp"

/// A boss's shooting: each shot is a burst of three, 0.2 s apart, the second and third turned
/// +5 and −5 degrees about the vertical.
class BossCombat : public EnemyCombat {
 public:
  static void RegisterType();

 protected:
  /// Starts `LaunchLater(direction)`.
  void LaunchProjectile(Engine::Vec3 direction) override;

 private:
  /// The burst; it does not test whether the boss is still alive.
  Engine::Routine LaunchLater(Engine::Vec3 direction);
};
