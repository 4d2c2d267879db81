#include "game/destruction/debris_rest.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"

void DebrisRest::Watch(const std::vector<Engine::Ref<Engine::Rigidbody>>& watched) {
  parts = watched;
  stillFor = 0;
}

void DebrisRest::FixedUpdate() {
  bool anyAwake = false;
  for (const Engine::Ref<Engine::Rigidbody>& ref : parts) {
    Engine::Rigidbody* rb = ref.Get();
    if (!rb || rb->IsKinematic() || rb->IsSleeping()) continue;
    anyAwake = true;
    Engine::Vec3 v = rb->Velocity();
    Engine::Vec3 w = rb->AngularVelocity();
    if (glm::dot(v, v) > kStillSpeed * kStillSpeed || glm::dot(w, w) > kStillSpin * kStillSpin) {
      stillFor = 0;
      return;
    }
  }
  if (!anyAwake) {
    stillFor = 0;
    return;
  }
  stillFor += GetWorld().Time().deltaTime();
  if (stillFor < kRestSeconds) return;
  stillFor = 0;
  ++sleepCount;
  for (const Engine::Ref<Engine::Rigidbody>& ref : parts)
    if (Engine::Rigidbody* rb = ref.Get()) rb->Sleep();
}
