/*
 * Samples time-sorted key lists by holding, linear blending or a cubic. The float, Vec3 and colour
 * overloads hand a getter to EvaluateLinearSpace, which finds the segment with SegmentEnd and does
 * the arithmetic; colours travel as Vec4. Linear rotation segments use Slerp, while other rotation
 * cases take the Vec4 path and are normalised afterwards. Nothing is kept between calls, but the
 * keys must be in time order because the segment is found by binary search.
 */
#include "engine/animation/animation_curve.hpp"

#include <algorithm>

namespace Engine {

namespace {

// Index of the first key later than `time`, or the key count if there is none. With keys at 0, 1,
// 1 and 2, time 1 gives 3, so of keys sharing a time the last one starts the segment.
template <class Key>
size_t SegmentEnd(const std::vector<Key>& keys, float time) {
  auto it = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const Key& k) { return t < k.time; });
  return static_cast<size_t>(it - keys.begin());
}

/// The value of a curve whose key values `get(i)` live in a vector space V.
template <class V, class Key, class Get>
V EvaluateLinearSpace(const std::vector<Key>& keys, CurveInterpolation mode, float time,
                      Get&& get) {
  if (keys.empty()) return V(0);
  if (time <= keys.front().time) return get(0);
  size_t end = SegmentEnd(keys, time);
  if (end >= keys.size()) return get(keys.size() - 1);
  // The early returns above leave `end` between 1 and the last index, so `begin` is a valid key.
  size_t begin = end - 1;
  float span = keys[end].time - keys[begin].time;
  if (mode == CurveInterpolation::Constant || span <= 0) return get(span <= 0 ? end : begin);
  float s = (time - keys[begin].time) / span;
  if (mode == CurveInterpolation::Linear) return get(begin) + (get(end) - get(begin)) * s;
  // Slopes from the neighbouring keys; flat at both ends and across a zero-length span.
  auto tangent = [&](size_t i) -> V {
    if (i == 0 || i + 1 >= keys.size()) return V(0);
    float around = keys[i + 1].time - keys[i - 1].time;
    return around > 0 ? (get(i + 1) - get(i - 1)) / around : V(0);
  };
  V m0 = tangent(begin);
  V m1 = tangent(end);
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // The slopes are per second, so `span` scales them to the segment. Keys (0, 0) and (2, 10) at
  // time 0.5 give s = 0.25 and h01 = 0.15625, hence 1.5625 where Linear gives 2.5.
  return get(begin) * h00 + m0 * (h10 * span) + get(end) * h01 + m1 * (h11 * span);
}

}  // namespace

float EvaluateCurve(const std::vector<FloatKey>& keys, CurveInterpolation mode, float time) {
  return EvaluateLinearSpace<float>(keys, mode, time, [&](size_t i) { return keys[i].value; });
}

Vec3 EvaluateCurve(const std::vector<Vec3Key>& keys, CurveInterpolation mode, float time) {
  return EvaluateLinearSpace<Vec3>(keys, mode, time, [&](size_t i) { return keys[i].value; });
}

Color EvaluateCurve(const std::vector<ColorKey>& keys, CurveInterpolation mode, float time) {
  Vec4 v =
      EvaluateLinearSpace<Vec4>(keys, mode, time, [&](size_t i) { return keys[i].value.ToVec4(); });
  return Color::FromVec4(v);
}

Quat EvaluateCurve(const std::vector<QuatKey>& keys, CurveInterpolation mode, float time) {
  if (keys.empty()) return kIdentity;
  if (mode == CurveInterpolation::Linear && time > keys.front().time) {
    size_t end = SegmentEnd(keys, time);
    if (end < keys.size()) {
      const QuatKey& a = keys[end - 1];
      const QuatKey& b = keys[end];
      float span = b.time - a.time;
      return span > 0 ? Slerp(a.value, b.value, (time - a.time) / span) : b.value;
    }
  }
  // Keys are taken on the hemisphere of the segment's first key, so the spline never takes
  // the long way round.
  size_t end = SegmentEnd(keys, time);
  Quat ref = keys[end == 0 ? 0 : std::min(end, keys.size()) - 1].value;
  auto get = [&](size_t i) {
    // A quaternion and its negative are the same rotation, so the flip changes the path between
    // keys and not the pose at a key.
    Quat q = keys[i].value;
    Vec4 v(q.x, q.y, q.z, q.w);
    return glm::dot(q, ref) < 0 ? -v : v;
  };
  Vec4 v = EvaluateLinearSpace<Vec4>(keys, mode, time, get);
  Quat q(v.w, v.x, v.y, v.z);
  float length = glm::length(q);
  // Blending components changes the length, so it is restored here; a near-zero result has no
  // usable direction and gives way to the first key.
  return length > 1e-6f ? q / length : keys.front().value;
}

bool EvaluateCurve(const std::vector<BoolKey>& keys, float time) {
  if (keys.empty()) return false;
  size_t end = SegmentEnd(keys, time);
  return keys[end == 0 ? 0 : end - 1].value;
}

}  // namespace Engine
