#pragma once
#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"

namespace Engine {
class Transform;
}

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
  float sprintingLengthMultiplier = 1;
  /// Layers the rays hit.
  Engine::LayerMask targetMask;
  /// Radius of the crowd test around the pivot.
  float crowdSphereRadiusCheck = 5;
  /// Crowd threshold (the beam compares the count, the cone the count / 13).
  int crowdMinNumber = 5;
};
