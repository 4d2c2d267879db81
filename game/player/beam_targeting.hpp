#pragma once
#include <utility>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "game/player/ray_targeting.hpp"

namespace Engine {
class GameObject;
}

/// A finder casting parallel rays across a band of `width` ahead of `pivot`, starting one unit
/// behind it; a crowd is `crowdMinNumber` or more overlapping enemy colliders.
class BeamTargeting : public RayTargeting {
 public:
  void Trigger() override;
  /// `length` × the base factor.
  float Length() const override;
  /// Offsets across the band of the rays a scan casts, into `out` (cleared first): 0, then
  /// steps of `spacing` while below `width`. A non-positive spacing gives the first ray only.
  static void RayOffsets(float width, float spacing, std::vector<float>& out);

  static void RegisterType();

 private:
  Engine::Ref<Engine::Transform> pivot;
  /// Ray length while walking.
  float length = 0;
  float width = 0;
  /// Ray spacing across the band; must be positive.
  float distanceBetweenChecks = 0;
  /// Offsets of the current scan (storage kept between scans).
  std::vector<float> offsets;
};
