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

  static void RegisterType();

 private:
  Engine::Ref<Engine::Transform> pivot;
  /// Ray length while walking.
  float length = 0;
  float width = 0;
  /// Ray spacing across the band; must be positive.
  float distanceBetweenChecks = 0;
  /// Hits of the latest ray of a scan.
  std::vector<Engine::RaycastHit> hitCache;
  /// Objects hit in the current scan, in the order first recorded, with their first point.
  std::vector<std::pair<Engine::Ref<Engine::GameObject>, Engine::Vec3>> hitObjects;
};
