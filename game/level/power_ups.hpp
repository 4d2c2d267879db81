#pragma once

/// The power-ups a pick-up can give; each has a time-left channel on `LevelFrame`.
enum class PowerUps : int {
  Tornado = 0,  ///< no kicking, tornado graphics and trigger volume
  Speedup = 1,  ///< faster movement and animation
};
