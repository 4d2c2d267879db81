/*
 * Converts vectors, quaternions and poses between the engine's types and Bullet's, and tests
 * Bullet values for NaN and infinity.
 */
#pragma once
// Private to engine/physics: the only place where our math meets Bullet's.
#include <LinearMath/btTransform.h>

#include "engine/core/math.hpp"

namespace Engine::detail {

inline btVector3 ToBt(Vec3 v) {
  return btVector3(v.x, v.y, v.z);
}
// The component orders differ: Bullet's constructor takes w last, Quat's takes it first. A swap
// would still compile and yield a wrong rotation.
inline btQuaternion ToBt(Quat q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Vec3 ToVec3(const btVector3& v) {
  return Vec3(v.x(), v.y(), v.z());
}
inline Quat ToQuat(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform MakeTransform(Vec3 position, Quat rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}
// One NaN or infinite component in the origin or the rotation is enough to fail the pose.
inline bool IsFiniteTransform(const btTransform& t) {
  const btVector3& o = t.getOrigin();
  btQuaternion q = t.getRotation();
  return std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) &&
         std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) &&
         std::isfinite(q.w());
}
inline bool IsFiniteVector(const btVector3& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

}  // namespace Engine::detail
