#pragma once
#include <cstdint>

/// Bit flags: what becomes of an entity's parts after its destruction.
enum class DestroyBehavior : int32_t {
  ExplodeOnHit = 1,                ///< a part handed to `OnPartHit` is removed at once
  ExplodeLater = 2,                ///< ... after a delay (ignored with `ExplodeOnHit`)
  ExplodeOnSecondPlayerTouch = 4,  ///< a destroyed part touched by layer 13 is removed
  RemainVisible = 8,               ///< tested by no code: the parts stay
};

/// Union of two flag sets.
constexpr DestroyBehavior operator|(DestroyBehavior a, DestroyBehavior b) {
  return static_cast<DestroyBehavior>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
/// Intersection of two flag sets.
constexpr DestroyBehavior operator&(DestroyBehavior a, DestroyBehavior b) {
  return static_cast<DestroyBehavior>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
/// True when `flags` holds every bit of `flag`.
constexpr bool HasFlag(DestroyBehavior flags, DestroyBehavior flag) {
  return (flags & flag) == flag;
}
