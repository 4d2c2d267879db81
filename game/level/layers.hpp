#pragma once

// The game's physics layers, as game/LAYERS.md lists them. The scene's collision matrix and the
// level frame's masks use the same numbers.
namespace Game::Layers {

inline constexpr int kDefault = 0;
inline constexpr int kEnemy = 8;
inline constexpr int kKick = 9;
inline constexpr int kPlayer = 10;
inline constexpr int kDebris = 11;
inline constexpr int kDebrisPassThrough = 12;
inline constexpr int kPlayerTrigger = 13;
inline constexpr int kEnvironment = 14;
inline constexpr int kProjectile = 15;
inline constexpr int kLevelTrigger = 16;

}  // namespace Game::Layers
