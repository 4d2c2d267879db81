#pragma once
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tweens.hpp"

namespace TweenTests {

/// A component holding values for tweens to drive; counts writes and callbacks so a test can
/// see that nothing touched it after its death (AddressSanitizer sees the rest).
struct Probe : Engine::Behaviour {
  float value = 0;
  Engine::Vec3 vector{0};
  int sets = 0;
  int completions = 0;
  std::vector<std::string> calls;
};

/// A probe on a fresh object, holding `value`.
inline Probe& MakeProbe(Engine::World& world, float value = 0) {
  Probe& p = world.CreateObject("probe").AddComponent<Probe>();
  p.value = value;
  return p;
}

/// A float tween of `probe.value`, owned by the probe; the lambdas hold a raw pointer on purpose.
inline Engine::TweenHandle TweenValue(Probe& probe, float to, float duration) {
  Probe* p = &probe;
  return Engine::TweenFloat(
      probe, [p] { return p->value; },
      [p](float v) {
        p->value = v;
        ++p->sets;
      },
      to, duration);
}

}  // namespace TweenTests
