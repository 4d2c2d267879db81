/*
 * Supplies vector, angle and rotation helpers on top of glm, in degrees. Degenerate input such as
 * zero-length vectors or equal bounds is mostly caught before a division, and cosines are clamped
 * before acos. The Euler and look functions share one axis convention, so a change to one must be
 * matched in the others.
 */
#include "engine/core/math.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

Vec2 Normalize(Vec2 v) {
  float length = glm::length(v);
  return length > kEpsilonNormal ? v / length : Vec2(0);
}

Vec3 Normalize(Vec3 v) {
  float length = glm::length(v);
  return length > kEpsilonNormal ? v / length : Vec3(0);
}

float Clamp01(float t) {
  return std::clamp(t, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * Clamp01(t);
}

// Also works for descending bounds: a = 10, b = 0, value = 7.5 gives -2.5 / -10 = 0.25.
float InverseLerp(float a, float b, float value) {
  return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// A step that would reach or pass the target lands exactly on it. A negative maxDelta moves away
// from the target.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

template <class V>
static V MoveTowardsImpl(V current, V target, float maxDistance) {
  V delta = target - current;
  float distance = glm::length(delta);
  // The zero test matters for a negative maxDistance, where the first test fails and delta /
  // distance would be 0 / 0.
  if (distance <= maxDistance || distance == 0.0f) return target;
  return current + delta / distance * maxDistance;
}

Vec2 MoveTowards(Vec2 c, Vec2 t, float d) {
  return MoveTowardsImpl(c, t, d);
}
Vec3 MoveTowards(Vec3 c, Vec3 t, float d) {
  return MoveTowardsImpl(c, t, d);
}

template <class V>
static V ClampMagnitudeImpl(V v, float maxLength) {
  float length = glm::length(v);
  return length > maxLength && length > 0.0f ? v * (maxLength / length) : v;
}

Vec2 ClampMagnitude(Vec2 v, float m) {
  return ClampMagnitudeImpl(v, m);
}
Vec3 ClampMagnitude(Vec3 v, float m) {
  return ClampMagnitudeImpl(v, m);
}

Vec3 Project(Vec3 v, Vec3 onNormal) {
  float sqr = glm::dot(onNormal, onNormal);
  if (sqr < kEpsilonNormal * kEpsilonNormal) return Vec3(0);
  // Dividing by the squared length means onNormal need not be a unit vector.
  return onNormal * (glm::dot(v, onNormal) / sqr);
}

template <class V>
static float AngleImpl(V from, V to) {
  float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the quotient of parallel vectors just past 1, where acos returns NaN.
  float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
  return glm::degrees(std::acos(cosine));
}

float Angle(Vec3 from, Vec3 to) {
  return AngleImpl(from, to);
}
float Angle(Vec2 from, Vec2 to) {
  return AngleImpl(from, to);
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  float unsignedAngle = Angle(from, to);
  Vec3 c = glm::cross(from, to);
  // Turning from +z to +x about +y gives a cross product along +y, hence +90. An axis
  // perpendicular to the cross product counts as positive.
  float sign = glm::dot(axis, c) < 0.0f ? -1.0f : 1.0f;
  return unsignedAngle * sign;
}

float WrapAngle(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // A tiny negative such as -1e-6 plus 360 rounds to exactly 360 in float, so it has to be brought
  // back to 0.
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}

// From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it wraps to 340 and becomes -20.
// Exactly 180 stays positive.
float DeltaAngle(float current, float target) {
  float delta = WrapAngle(target - current);
  return delta > 180.0f ? delta - 360.0f : delta;
}

Quat AngleAxis(float degrees, Vec3 axis) {
  return glm::angleAxis(glm::radians(degrees), Normalize(axis));
}

Quat Euler(Vec3 d) {
  return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward);
}

Quat Euler(float x, float y, float z) {
  return Euler(Vec3(x, y, z));
}

Vec3 EulerAngles(Quat q) {
  // R = Ry * Rx * Rz; row 1, column 2 of R is -sin(x).
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm indexes column first, so m[2][1] is row 1, column 2.
  float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y, z;
  if (std::fabs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the whole yaw into y.
    y = std::atan2(-m[0][2], m[0][0]);
    // Near x = 90 only y - z is determined: Euler(90, 30, 10) comes back as (90, 20, 0), the same
    // rotation.
    z = 0.0f;
  }
  return {WrapAngle(glm::degrees(x)), WrapAngle(glm::degrees(y)), WrapAngle(glm::degrees(z))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  Vec3 z = Normalize(forward);
  if (z == Vec3(0)) return kIdentity;
  Vec3 x = glm::cross(up, z);
  if (glm::length(x) < kEpsilonNormal) {
    // Forward parallel to up: any right axis will do; keep it stable.
    x = glm::cross(std::fabs(z.y) < 0.9f ? kUp : kRight, z);
  }
  x = glm::normalize(x);
  // The order z cross x keeps the basis free of mirroring, which quat_cast needs.
  Vec3 y = glm::cross(z, x);
  glm::mat3 basis(x, y, z);
  return glm::normalize(glm::quat_cast(basis));
}

float Angle(Quat a, Quat b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped. Angles under about
  // 0.16 degrees read as 0, and RotateTowards then snaps to its target.
  float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : glm::degrees(std::acos(d) * 2.0f);
}

Quat Slerp(Quat a, Quat b, float t) {
  return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  float t = std::min(1.0f, maxDegrees / angle);
  // Flipping the sign picks the shorter arc, matching the angle that t was computed from.
  if (glm::dot(from, to) < 0.0f) to = -to;
  return glm::normalize(glm::slerp(from, to, t));
}

float Yaw(Quat q) {
  return EulerAngles(q).y;
}
Vec3 Rotate(Quat q, Vec3 v) {
  return q * v;
}

bool IsFinite(float v) {
  return std::isfinite(v);
}
bool IsFinite(Vec3 v) {
  return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z);
}
bool IsFinite(Quat q) {
  return IsFinite(q.x) && IsFinite(q.y) && IsFinite(q.z) && IsFinite(q.w);
}

}  // namespace Engine
