#include "app/demo.hpp"

#include <sstream>

namespace App {

namespace {

/// Turns its object about the up axis.
class Spinner : public Engine::Behaviour {
 public:
  float degreesPerSecond = 90;
  void Update() override {
    Engine::Transform& t = GetTransform();
    t.SetLocalRotation(Engine::AngleAxis(degreesPerSecond * GetWorld().Time().deltaTime(), Engine::kUp) *
                       t.LocalRotation());
  }
};

/// Spawns a short-lived crate every second, and counts physics steps.
class CrateSpawner : public Engine::Behaviour {
 public:
  int steps = 0;
  void Start() override {
    StartRoutine(SpawnLoop());
    InvokeRepeating("report", [this] { Report(); }, 2.0f, 2.0f);
  }
  void FixedUpdate() override { ++steps; }

 private:
  Engine::Routine SpawnLoop() {
    for (int i = 0;; ++i) {
      co_await Engine::WaitSeconds(1.0f);
      Engine::World& w = GetWorld();
      Engine::GameObject& crate = w.CreateObject("Crate" + std::to_string(i));
      crate.GetTransform().SetPosition({w.Random().Range(-3.0f, 3.0f), 0, 5.0f + i});
      w.Destroy(crate, 1.5f);
      w.Log().Info("t=" + Fmt(w.Time().time()) + " spawned " + crate.Name());
    }
  }
  void Report() {
    Engine::World& w = GetWorld();
    w.Log().Info("t=" + Fmt(w.Time().time()) + " objects=" + std::to_string(w.ObjectCount()) +
                 " physics steps=" + std::to_string(steps));
  }
  static std::string Fmt(float v) {
    std::ostringstream s;
    s.precision(2);
    s << std::fixed << v;
    return s.str();
  }
};

}  // namespace

void BuildDemoScene(Engine::World& world) {
  Engine::GameObject& root = world.CreateObject("Demo");
  for (int i = 0; i < 3; ++i) {
    Engine::GameObject& go = world.CreateObject("Spinner" + std::to_string(i), &root.GetTransform());
    go.GetTransform().SetLocalPosition({-2.0f + 2.0f * i, 0, 0});
    go.AddComponent<Spinner>().degreesPerSecond = 45.0f * (i + 1);
  }
  root.AddComponent<CrateSpawner>();
}

std::string DemoSummary(Engine::World& world) {
  std::ostringstream out;
  for (const auto& e : world.Log().Entries()) out << e.text << "\n";
  return out.str();
}

}  // namespace App
