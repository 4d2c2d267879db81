#pragma once

/// The enemy kinds `PoolManager` can spawn.
enum class Entities : int {
  ApproachingEnemy = 0,  ///< walks to the player
  StandingEnemy = 1,     ///< stays in place
  ShootingEnemy = 2,     ///< shoots at the player
};
