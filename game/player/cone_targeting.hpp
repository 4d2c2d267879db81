#pragma once
#include <utility>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "game/player/ray_targeting.hpp"

namespace Engine {
class GameObject;
}

/// A finder casting a fan of rays at 0, −m1, +m1, ... up to half the spread around `pivot`'s
/// forward; a crowd is `crowdMinNumber` or more in the overlap count divided by 13.
class ConeTargeting : public RayTargeting {
 public:
  void Trigger() override;
  /// `radius` × the base factor.
  float Length() const override;
  /// Full opening angle, degrees: `spreadAngle`, halved while the player sprints.
  float SpreadAngle() const;
  /// Angular ray spacing, degrees: `angleBetweenChecks`, halved while the player sprints.
  float AngleBetweenChecks() const;
  /// Angles in degrees of the rays a scan casts, into `out` (cleared first): none when `half`
  /// is not positive, else 0, −m1, +m1, ... with mk = min(k × `step`, `half`), ending after
  /// the first that reaches `half`. A non-positive step gives the ray at 0 only.
  static void RayAngles(float half, float step, std::vector<float>& out);

  static void RegisterType();

 private:
  Engine::Ref<Engine::Transform> pivot;
  /// Ray length while walking.
  float radius = 0;
  /// Degrees.
  float spreadAngle = 0;
  /// Degrees; must be positive.
  float angleBetweenChecks = 0;
  /// Angles of the current scan (storage kept between scans).
  std::vector<float> angles;
};
