/*
 * Defines an asset and two components that record what the loader does to them, and registers them
 * under the type names that test JSON uses. State counts its enables, Probe notes in Awake whether
 * its state was enabled by then, and both write a line to the shared journal. RegisterProbeTypes
 * must run before content naming these types is loaded.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/content/registration.hpp"
#include "engine/core/world.hpp"

/// Test-only component and asset types for the loader's tests, registered under "ContentTest..."
/// names.
namespace ContentTest {

/// Where the probes write what happens to them; null when no test listens.
inline std::vector<std::string>* journal = nullptr;
// The line is dropped when no journal is set, so the probes also work in tests that do not listen.
inline void Note(std::string line) {
  if (journal) journal->push_back(std::move(line));
}

struct State : Engine::Asset {
  int value = 0;
  State* next = nullptr;
  // The two counters are not registered as fields, so they show only what the code did, never what
  // a file set.
  int enables = 0;
  int bumps = 0;
  void OnEnable() override {
    ++enables;
    Note("enable " + Name());
  }
  void Bump() { ++bumps; }
};

struct Probe : Engine::Behaviour {
  float speed = 1;
  Engine::Vec3 offset{0};
  Engine::Ref<Engine::Transform> target;
  Engine::Ref<Probe> other;
  State* state = nullptr;
  const Engine::Template* spawn = nullptr;
  std::vector<const Engine::Template*> spawns;
  Engine::BoundEvent<float> changed;
  Engine::BoundEvent<> ping;

  float got = 0;
  int pings = 0;
  bool stateEnabledAtAwake = false;
  void Take(float v) { got = v; }
  void Ping() { ++pings; }
  void Awake() override {
    // False both when there is no state and when the state was not yet enabled, so a test must
    // know that the reference was set.
    stateEnabledAtAwake = state && state->enables > 0;
    Note(GetTransform().Path() + " Awake");
  }
};

/// A component without an enabled switch.
struct Plain : Engine::Component {
  int size = 0;
  float reach = 1;
  Engine::Vec3 extent{1};
};

inline void RegisterProbeTypes() {
  using Engine::Register;
  using Engine::Validation;
  Register<State>::Asset("ContentTestState")
      .Field("value", &State::value)
      .Field("next", &State::next)
      .Method("Bump", &State::Bump)
      .Validate([](const State& s, const Validation& v) {
        // Zero is allowed; -1 gives an error placed at the file's /value.
        if (s.value < 0) v.Error("value", "must not be negative");
      });
  Register<Probe>::Component("ContentTestProbe")
      .Base<Engine::Behaviour>()
      .Field("speed", &Probe::speed)
      .Field("offset", &Probe::offset)
      .Field("target", &Probe::target)
      .Field("other", &Probe::other)
      .Field("state", &Probe::state)
      .Field("spawn", &Probe::spawn)
      .Field("spawns", &Probe::spawns)
      .Field("changed", &Probe::changed)
      .Field("ping", &Probe::ping)
      .Method("Take", &Probe::Take)
      .Method("Ping", &Probe::Ping)
      .Validate([](const Probe& p, const Validation& v) {
        if (p.speed < 0) v.Error("speed", "must not be negative");
      });
  // Each Range belongs to the Field just before it: reach has 0.5 to 10 and extent 0 to 100, while
  // size has none. Moving a Field between them would shift the range to another field.
  Register<Plain>::Component("ContentTestPlain")
      .Base<Engine::Component>()
      .Field("size", &Plain::size)
      .Field("reach", &Plain::reach)
      .Range({0.5, 10, "m"})
      .Field("extent", &Plain::extent)
      .Range({0, 100, "m"});
}

}  // namespace ContentTest
