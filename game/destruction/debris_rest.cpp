/*
 * Decides when a set of loose parts has come to rest and puts them to sleep together. Each physics
 * step compares the parts with their anchored poses; one that strays, or is fast after rest, makes
 * `Anchor` take new poses for all and restart the clock.
 */
#include "game/destruction/debris_rest.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"

void DebrisRest::Watch(const std::vector<Engine::Ref<Engine::Rigidbody>>& watched) {
  parts = watched;
  Anchor();
}

void DebrisRest::Anchor() {
  anchors.resize(parts.size());
  for (size_t i = 0; i < parts.size(); ++i)
    if (Engine::Rigidbody* rb = parts[i].Get()) anchors[i] = {rb->Position(), rb->Rotation()};
  stillFor = 0;
  resting = false;
}

void DebrisRest::FixedUpdate() {
  bool anyAwake = false;
  for (size_t i = 0; i < parts.size(); ++i) {
    Engine::Rigidbody* rb = parts[i].Get();
    if (!rb || rb->IsKinematic()) continue;
    const Pose& anchor = anchors[i];
    if (glm::distance(rb->Position(), anchor.position) > kRestDistance ||
        Engine::Angle(rb->Rotation(), anchor.rotation) > kRestDegrees) {
      Anchor();
      return;
    }
    if (rb->IsSleeping()) continue;
    anyAwake = true;
    if (resting) {
      // Put to sleep at the last step and moving now: pushed, not jitter. Let it fly.
      Engine::Vec3 v = rb->Velocity();
      Engine::Vec3 w = rb->AngularVelocity();
      if (glm::dot(v, v) > kPushedSpeed * kPushedSpeed ||
          glm::dot(w, w) > kPushedSpin * kPushedSpin) {
        Anchor();
        return;
      }
    }
  }
  // Parts that are gone, kinematic or asleep need no work, so the clock stands still too.
  if (!anyAwake) return;
  stillFor += GetWorld().Time().deltaTime();
  // The clock is not reset on sleep, so a part that wakes without a push is put back in the same
  // step, and `sleepCount` does not rise.
  if (stillFor < kRestSeconds) return;
  if (!resting) ++sleepCount;
  resting = true;
  for (const Engine::Ref<Engine::Rigidbody>& ref : parts)
    if (Engine::Rigidbody* rb = ref.Get()) rb->Sleep();
}
