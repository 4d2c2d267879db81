#pragma once
#include <utility>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/signal.hpp"
#include "engine/physics/raycast_hit.hpp"

namespace Engine {
class Collider;
class GameObject;
class Transform;
}  // namespace Engine
class PlayerController;

/// Base of the target finders: a scan of physics rays ahead of the player that reports either
/// nothing or the first object hit, with the point to charge at and whether the player stands
/// in a crowd. Triggered by `PlayerCombat` once per physics step; keeps no state between scans.
class RayTargeting : public Engine::Behaviour {
 public:
  /// The report of each scan: (found, target transform or null, point, inCrowd). The
  /// transform is valid during the call only. Raised exactly once per `Trigger`.
  Engine::Signal<bool, Engine::Transform*, Engine::Vec3, bool> OnTargetFound;

  /// Runs one scan; nothing in the base. Called by `PlayerCombat::FindTarget`.
  virtual void Trigger();
  /// Search-length factor: `sprintingLengthMultiplier` while the player sprints, else 1.
  virtual float Length() const;

  static void RegisterType();

 protected:
  /// The level frame's player sprints (the one above this finder when the frame has none).
  bool PlayerIsSprinting() const;
  /// Casts one ray on `targetMask` and records each object it hits for the first time, with
  /// the point of that hit, in the order the physics returns the hits.
  void CastAndRecord(Engine::Vec3 origin, Engine::Vec3 direction, float distance);
  /// Raises the report of the scan from the recorded objects and empties them. The crowd
  /// test counts the enemy colliders around `crowdCenter`, divided by `crowdDivisor` before
  /// it is compared with `crowdMinNumber`.
  void Report(Engine::Vec3 crowdCenter, int crowdDivisor);

  float sprintingLengthMultiplier = 1;
  /// Layers the rays hit.
  Engine::LayerMask targetMask;
  /// Radius of the crowd test around the pivot.
  float crowdSphereRadiusCheck = 5;
  /// Crowd threshold (the beam compares the count, the cone the count / 13).
  int crowdMinNumber = 5;
  /// Hits of the latest ray of a scan (storage kept between scans).
  std::vector<Engine::RaycastHit> hitCache;
  /// Objects hit in the current scan, in the order first recorded, with their first point.
  /// Raw pointers: filled and emptied within one scan, during which nothing is destroyed.
  std::vector<std::pair<Engine::GameObject*, Engine::Vec3>> hitObjects;

 private:
  /// Colliders of the latest crowd test (storage kept between scans).
  std::vector<Engine::Ref<Engine::Collider>> overlapCache;
  mutable Engine::Ref<PlayerController> player;
};
