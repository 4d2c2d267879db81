#pragma once
#include "engine/content/type_registry.hpp"

/// Bounds for `Register::Range` shared by the registrations, wide enough for any level a
/// designer builds and narrow enough that the physics and the arithmetic on them stay finite.
namespace Engine::Ranges {

/// Lengths, radii, sizes and distances.
inline constexpr FieldRange kSize{0, 1000, "m"};
/// Offsets and centres of shapes.
inline constexpr FieldRange kOffset{-1000, 1000, "m"};
inline constexpr FieldRange kSpeed{0, 1000, "m/s"};
/// Delays, durations and intervals.
inline constexpr FieldRange kDuration{0, 3600, "s"};
/// Angles between directions.
inline constexpr FieldRange kAngle{0, 180, "degrees"};
/// Factors on forces and reactions, where 0 switches the effect off.
inline constexpr FieldRange kFactor{0, 1000, ""};
/// Factors on a length or a speed, which 0 would make vanish.
inline constexpr FieldRange kScale{0.01, 100, ""};
/// Forces and impulses; a negative one pulls instead of pushing.
inline constexpr FieldRange kForce{-100000, 100000, ""};
inline constexpr FieldRange kMass{0.0001, 1000000, "kg"};
/// Linear and angular drag.
inline constexpr FieldRange kDrag{0, 10000, ""};

}  // namespace Engine::Ranges
