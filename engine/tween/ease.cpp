/*
 * Computes tween progress for each Ease value. EaseValue settles both ends first, so its helpers
 * only see t strictly between 0 and 1; the circular ones rely on this, since a t outside that
 * range can put a negative number under the root.
 */
#include "engine/tween/ease.hpp"

#include <cmath>

namespace Engine {

namespace {

constexpr float kHalfPi = 1.57079632679f;

// Multiplies n - 1 times: t = 0.5, n = 3 goes 0.5, 0.25, 0.125.
float Pow(float t, int n) {
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}
float InPow(float t, int n) {
  return Pow(t, n);
}
float OutPow(float t, int n) {
  return 1.0f - Pow(1.0f - t, n);
}
// Two mirrored halves that meet at 0.5. With n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOutPow(float t, int n) {
  if (t < 0.5f) return 0.5f * Pow(2.0f * t, n);
  return 1.0f - 0.5f * Pow(2.0f - 2.0f * t, n);
}

// The bare formula gives 2^-10, about 0.001, at t = 0, hence the exact 0.
float InExpo(float t) {
  return t <= 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
}
float OutExpo(float t) {
  return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
}
float InOutExpo(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f)
                  : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
}
float InCirc(float t) {
  return 1.0f - std::sqrt(1.0f - t * t);
}
float OutCirc(float t) {
  return std::sqrt(1.0f - (1.0f - t) * (1.0f - t));
}
float InOutCirc(float t) {
  return t < 0.5f ? 0.5f * InCirc(2.0f * t) : 0.5f + 0.5f * OutCirc(2.0f * t - 1.0f);
}

}  // namespace

float EaseValue(Ease ease, float t) {
  // NaN fails both comparisons and would slip through a plain clamp.
  if (!(t > 0.0f)) return 0.0f;
  // Infinity also lands here and counts as finished.
  if (!(t < 1.0f)) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return 0.5f - 0.5f * std::cos(2.0f * kHalfPi * t);
    case Ease::InQuad:
      return InPow(t, 2);
    case Ease::OutQuad:
      return OutPow(t, 2);
    case Ease::InOutQuad:
      return InOutPow(t, 2);
    case Ease::InCubic:
      return InPow(t, 3);
    case Ease::OutCubic:
      return OutPow(t, 3);
    case Ease::InOutCubic:
      return InOutPow(t, 3);
    case Ease::InQuart:
      return InPow(t, 4);
    case Ease::OutQuart:
      return OutPow(t, 4);
    case Ease::InOutQuart:
      return InOutPow(t, 4);
    case Ease::InQuint:
      return InPow(t, 5);
    case Ease::OutQuint:
      return OutPow(t, 5);
    case Ease::InOutQuint:
      return InOutPow(t, 5);
    case Ease::InExpo:
      return InExpo(t);
    case Ease::OutExpo:
      return OutExpo(t);
    case Ease::InOutExpo:
      return InOutExpo(t);
    case Ease::InCirc:
      return InCirc(t);
    case Ease::OutCirc:
      return OutCirc(t);
    case Ease::InOutCirc:
      return InOutCirc(t);
  }
  // Reached only by a value outside the enumerators, which then plays as linear.
  return t;
}

}  // namespace Engine
