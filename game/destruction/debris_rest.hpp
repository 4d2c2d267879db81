#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace Engine {
class Rigidbody;
}

/// Added to a destroyed entity whose parts stay in the scene: once every part has been still
/// for `kRestSeconds`, all of them are put to sleep together (a ragdoll is one island and
/// would wake at once if only some slept). A sleeping part wakes as before when struck, and
/// is watched again until it rests. Nothing else about the debris changes: it keeps its
/// layer, colliders, triggers and removal rules.
class DebrisRest : public Engine::Behaviour {
 public:
  /// Seconds every part must stay below the speeds before the entity is put to sleep.
  static constexpr float kRestSeconds = 0.5f;
  /// Metres per second and radians per second below which a part counts as still.
  static constexpr float kStillSpeed = 0.3f;
  static constexpr float kStillSpin = 1.0f;

  /// The parts to watch (replaces any earlier list).
  void Watch(const std::vector<Engine::Ref<Engine::Rigidbody>>& parts);
  /// How many times the parts were put to sleep.
  int SleepCount() const { return sleepCount; }

 protected:
  /// The rest test, once per physics step.
  void FixedUpdate() override;

 private:
  std::vector<Engine::Ref<Engine::Rigidbody>> parts;
  float stillFor = 0;
  int sleepCount = 0;
};
