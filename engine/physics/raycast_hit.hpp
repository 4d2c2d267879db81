#pragma once
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace Engine {

class Collider;
class Rigidbody;

/// One collider hit by a ray. Safe to keep: the references read as absent once their
/// targets are destroyed.
struct RaycastHit {
  Vec3 point{0};             ///< World point where the ray meets the collider's surface.
  Vec3 normal{0};            ///< Unit surface normal at `point`, facing the ray's origin.
  float distance = 0;        ///< Metres from the ray's origin to `point`.
  Ref<Collider> collider;    ///< The collider hit.
  Ref<Rigidbody> rigidbody;  ///< Its attached body, absent for a collider without one.
};

}  // namespace Engine
