#pragma once
#include <cstdint>

namespace Engine {

/// Ease curves of tweens: pure functions from normalised time to normalised progress, both
/// 0..1 (In accelerates from rest, Out decelerates to rest, InOut does both).
enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
};

/// The ease of a tween that sets none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
/// Number of values of `Ease`, for tables and tests.
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutCirc) + 1;

/// Progress of `ease` at normalised time `t` (clamped to 0..1); 0 at 0 and 1 at 1 for every ease.
float EaseValue(Ease ease, float t);

}  // namespace Engine
