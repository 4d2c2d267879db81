/*
 * Provides two small value types: a float colour that blends through Vec4, and a 32-bit set of
 * layers combined with bit operators.
 */
#pragma once
#include "engine/core/math.hpp"

namespace Engine {

/// Linear RGBA, each 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  Vec4 ToVec4() const { return {r, g, b, a}; }
  static Color FromVec4(Vec4 v) { return {v.x, v.y, v.z, v.w}; }
  bool operator==(const Color&) const = default;
  static Color Lerp(Color a, Color b, float t) {
    // `t` is clamped, so 1.5 gives exactly what 1 gives.
    return FromVec4(glm::mix(a.ToVec4(), b.ToVec4(), Clamp01(t)));
  }
};

/// A set of physics layers: bit n stands for layer n.
struct LayerMask {
  uint32_t value = 0;
  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t v) : value(v) {}
  // `layer` must be 0 to 31, since a wider shift is undefined; Of(3) is 8.
  static constexpr LayerMask Of(int layer) { return LayerMask(1u << layer); }
  static constexpr LayerMask All() { return LayerMask(0xFFFFFFFFu); }
  constexpr bool Contains(int layer) const {
    // The range is tested first so the shift stays defined. For value 8 and layer 3, 8 >> 3 leaves
    // bit 0 set.
    return layer >= 0 && layer < 32 && (value >> layer & 1u) != 0;
  }
  constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
  constexpr LayerMask operator~() const { return LayerMask(~value); }
  bool operator==(const LayerMask&) const = default;
};

}  // namespace Engine
