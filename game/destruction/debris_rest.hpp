#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace Engine {
class Rigidbody;
}

/// Added to a destroyed entity whose parts stay in the scene: once no part has moved more than
/// `kRestDistance` or turned more than `kRestDegrees` for `kRestSeconds`, all of them are put
/// to sleep, and kept asleep at every step while they stay there and nothing pushes them. Rest is
/// judged by where the parts are, not by their speeds, so the solver's jitter in a resting ragdoll
/// does not keep it awake; all parts sleep together because a ragdoll is one island, and touching
/// debris of two entities only stays asleep once both are. A push or a moving body still wakes a
/// part, which is then watched again. Nothing else about the debris changes: it keeps its layer,
/// colliders, triggers and removal rules.
class DebrisRest : public Engine::Behaviour {
 public:
  /// Seconds the parts must stay put before they are put to sleep.
  static constexpr float kRestSeconds = 0.5f;
  /// How far (metres) and how much (degrees) a part may stray and still be at rest.
  static constexpr float kRestDistance = 0.02f;
  static constexpr float kRestDegrees = 3;
  /// Once at rest, a part found faster than this (m/s, rad/s) was pushed: it is let go.
  static constexpr float kPushedSpeed = 0.5f;
  static constexpr float kPushedSpin = 5;

  /// The parts to watch (replaces any earlier list).
  void Watch(const std::vector<Engine::Ref<Engine::Rigidbody>>& parts);
  /// How many times the parts came to rest and were put to sleep.
  int SleepCount() const { return sleepCount; }

 protected:
  /// The rest test, once per physics step.
  void FixedUpdate() override;

 private:
  struct Pose {
    Engine::Vec3 position{0};
    Engine::Quat rotation{1, 0, 0, 0};
  };
  void Anchor();

  std::vector<Engine::Ref<Engine::Rigidbody>> parts;
  /// Where each part was when the current stretch of rest began.
  std::vector<Pose> anchors;
  float stillFor = 0;
  bool resting = false;
  int sleepCount = 0;
};
