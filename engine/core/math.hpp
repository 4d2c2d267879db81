#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

/// World axes: y up, a transform's forward is +z and its right +x. Angles are degrees.
/// A positive yaw turns forward towards right (clockwise seen from above).
namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kEpsilonNormal = 1e-5f;
inline constexpr float kPi = 3.14159265358979f;
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kRight{1, 0, 0};
inline const Quat kIdentity{1, 0, 0, 0};

/// Unit vector, or zero for a vector shorter than 1e-5 (never NaN).
Vec2 Normalize(Vec2 v);
Vec3 Normalize(Vec3 v);
float Clamp01(float t);
/// Interpolation with t clamped to 0..1.
float Lerp(float a, float b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);
Vec2 ClampMagnitude(Vec2 v, float maxLength);
Vec3 ClampMagnitude(Vec3 v, float maxLength);
/// Projection of v on onNormal; zero when onNormal is (nearly) zero.
Vec3 Project(Vec3 v, Vec3 onNormal);
/// Unsigned angle in degrees between two vectors, 0..180; 0 when either is (nearly) zero.
float Angle(Vec3 from, Vec3 to);
float Angle(Vec2 from, Vec2 to);
/// Angle from `from` to `to` in degrees, signed by the rotation about `axis` (left-handed).
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
/// Shortest difference between two angles in degrees, -180..180.
float DeltaAngle(float current, float target);
/// Wraps an angle in degrees into [0, 360).
float WrapAngle(float degrees);

/// Rotation from Euler angles in degrees, applied z, then x, then y.
Quat Euler(Vec3 degrees);
Quat Euler(float x, float y, float z);
/// Euler angles of a rotation in degrees, each in [0, 360), inverse of `Euler`.
Vec3 EulerAngles(Quat q);
Quat AngleAxis(float degrees, Vec3 axis);
/// Rotation whose +z is `forward` and whose +y leans to `up`; identity for a zero forward.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
/// Angle between two rotations in degrees, 0..180.
float Angle(Quat a, Quat b);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
Quat Slerp(Quat a, Quat b, float t);
/// Rotation about the up axis in degrees, [0, 360).
float Yaw(Quat q);
Vec3 Rotate(Quat q, Vec3 v);

bool IsFinite(float v);
bool IsFinite(Vec3 v);
bool IsFinite(Quat q);

}  // namespace Engine
