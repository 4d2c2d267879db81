#pragma once
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"

namespace Engine {

/// How a curve moves between two keys. `Smooth` is a cubic through the keys with tangents
/// from the neighbouring keys (flat at the ends), so a two-key curve eases in and out.
enum class CurveInterpolation { Constant, Linear, Smooth };

/// One key of a curve: a value at a time in seconds from the clip's start.
struct FloatKey {
  float time = 0;
  float value = 0;
};
struct Vec3Key {
  float time = 0;
  Vec3 value{0};
};
/// A rotation key; interpolated along the shorter arc.
struct QuatKey {
  float time = 0;
  Quat value{kIdentity};
};
struct ColorKey {
  float time = 0;
  Color value;
};
/// An on/off key; always held until the next key.
struct BoolKey {
  float time = 0;
  bool value = false;
};

/// Curve values at `time` seconds. Keys are sorted by time; before the first key the first
/// value holds, after the last the last value. An empty curve gives the type's zero.
float EvaluateCurve(const std::vector<FloatKey>& keys, CurveInterpolation mode, float time);
Vec3 EvaluateCurve(const std::vector<Vec3Key>& keys, CurveInterpolation mode, float time);
Quat EvaluateCurve(const std::vector<QuatKey>& keys, CurveInterpolation mode, float time);
Color EvaluateCurve(const std::vector<ColorKey>& keys, CurveInterpolation mode, float time);
bool EvaluateCurve(const std::vector<BoolKey>& keys, float time);

/// Time of the last key, or 0 for an empty curve.
template <class Key>
float CurveEnd(const std::vector<Key>& keys) {
  return keys.empty() ? 0.0f : keys.back().time;
}

/// True when every key's time is finite, not negative and not before the key ahead of it.
template <class Key>
bool KeysInOrder(const std::vector<Key>& keys) {
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!IsFinite(keys[i].time) || keys[i].time < 0) return false;
    if (i > 0 && keys[i].time < keys[i - 1].time) return false;
  }
  return true;
}

}  // namespace Engine
