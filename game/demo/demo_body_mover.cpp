#include "game/demo/demo_body_mover.hpp"

#include <algorithm>

#include "engine/content/registration.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "game/flow/game_manager.hpp"

void DemoBodyMover::Awake() {
  start_ = GetTransform().Position();
}

void DemoBodyMover::ResetBody() {
  GetTransform().SetPosition(start_);
  GetTransform().SetRotation(Engine::kIdentity);
}

void DemoBodyMover::Update() {
  if (!axis || !touch || !touch->Value()) return;
  if (!GameManager::CurrentStateEquals(1)) return;
  Engine::Vec2 input = axis->Value();
  Engine::Vec3 course(input.x, 0, input.y);
  float tilt = std::min(1.0f, glm::length(course));
  if (tilt < 1e-3f) return;
  float dt = GetWorld().Time().deltaTime();
  Engine::Transform& t = GetTransform();
  Engine::Vec3 p = t.Position() + Engine::Normalize(course) * (speed * tilt * dt);
  p.x = std::clamp(p.x, areaMin.x, std::max(areaMin.x, areaMax.x));
  p.z = std::clamp(p.z, areaMin.y, std::max(areaMin.y, areaMax.y));
  t.SetPosition(p);
  t.SetRotation(Engine::RotateTowards(t.Rotation(), Engine::LookRotation(course), turnSpeed * dt));
  if (!moved_) {
    moved_ = true;
    if (tutorialHint) tutorialHint->Hide();
  }
}

void DemoBodyMover::RegisterType() {
  using Engine::Register;
  Register<DemoBodyMover>::Component("DemoBodyMover")
      .Base<Engine::Behaviour>()
      .Field("axis", &DemoBodyMover::axis)
      .Field("touch", &DemoBodyMover::touch)
      .Field("speed", &DemoBodyMover::speed)
      .Field("turnSpeed", &DemoBodyMover::turnSpeed)
      .Field("areaMin", &DemoBodyMover::areaMin)
      .Field("areaMax", &DemoBodyMover::areaMax)
      .Field("tutorialHint", &DemoBodyMover::tutorialHint)
      .Method("ResetBody", &DemoBodyMover::ResetBody)
      .Validate([](const DemoBodyMover& m, const Engine::Validation& v) {
        if (!m.axis) v.Error("axis", "is required");
        if (!m.touch) v.Error("touch", "is required");
        if (m.speed < 0) v.Error("speed", "must not be negative");
        if (m.areaMin.x > m.areaMax.x || m.areaMin.y > m.areaMax.y)
          v.Error("areaMin", "must not lie beyond areaMax");
      });
}
