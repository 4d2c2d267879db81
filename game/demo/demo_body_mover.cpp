/*
 * Turns the joystick into motion over the floor. `Update` reads the input, stores the tilt-scaled
 * course in `course_` and turns the model; then `FixedUpdate` hands that course to the rigid body
 * or, without a body, `Update` moves the transform itself. `course_` is cleared at the top of each
 * frame, so releasing the joystick or leaving state 1 stops a driven body at its next physics
 * step.
 */
#include "game/demo/demo_body_mover.hpp"

#include <algorithm>

#include "engine/content/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/flow/game_manager.hpp"

void DemoBodyMover::Awake() {
  start_ = GetTransform().Position();
}

void DemoBodyMover::ResetBody() {
  course_ = Engine::Vec3(0);
  if (Engine::Rigidbody* body = GetComponent<Engine::Rigidbody>()) {
    body->SetPosition(start_);
    // Without this the body would carry its old speed away from the start position.
    body->SetVelocity(Engine::Vec3(0));
  } else {
    GetTransform().SetPosition(start_);
  }
  (model ? *model : GetTransform()).SetRotation(Engine::kIdentity);
}

void DemoBodyMover::Update() {
  course_ = Engine::Vec3(0);
  if (!axis || !touch || !touch->Value() || !GameManager::CurrentStateEquals(1)) return;
  Engine::Vec2 input = axis->Value();
  Engine::Vec3 course(input.x, 0, input.y);
  // Diagonal input can be longer than 1 and is capped: (1, 1) has length 1.41 and gives tilt 1,
  // while (0.3, 0.4) gives 0.5, half the speed.
  float tilt = std::min(1.0f, glm::length(course));
  // A near-zero vector has no usable direction to normalise, so the course stays zero and the
  // facing is kept.
  if (tilt < 1e-3f) return;
  course_ = Engine::Normalize(course) * tilt;
  float dt = GetWorld().Time().deltaTime();
  Engine::Transform& facing = model ? *model : GetTransform();
  facing.SetRotation(
      Engine::RotateTowards(facing.Rotation(), Engine::LookRotation(course), turnSpeed * dt));
  if (!moved_) {
    moved_ = true;
    if (tutorialHint) tutorialHint->Hide();
  }
  if (GetComponent<Engine::Rigidbody>()) return;
  Engine::Vec3 p = GetTransform().Position() + course_ * (speed * dt);
  // `std::clamp` requires an upper bound not below the lower one; `std::max` guarantees that.
  p.x = std::clamp(p.x, areaMin.x, std::max(areaMin.x, areaMax.x));
  p.z = std::clamp(p.z, areaMin.y, std::max(areaMin.y, areaMax.y));
  GetTransform().SetPosition(p);
}

void DemoBodyMover::FixedUpdate() {
  Engine::Rigidbody* body = GetComponent<Engine::Rigidbody>();
  if (!body || body->IsKinematic()) return;
  // Input is read once per frame; the steps of that frame keep the same course.
  Engine::Vec3 v = body->Velocity();
  Engine::Vec3 wanted = course_ * speed;
  // The vertical speed is passed through, so falling goes on undisturbed.
  body->SetVelocity({wanted.x, v.y, wanted.z});
}

void DemoBodyMover::RegisterType() {
  using Engine::Register;
  Register<DemoBodyMover>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&DemoBodyMover::axis)
      .TK_FIELD(&DemoBodyMover::touch)
      .TK_FIELD(&DemoBodyMover::speed)
      .TK_FIELD(&DemoBodyMover::turnSpeed)
      .TK_FIELD(&DemoBodyMover::areaMin)
      .TK_FIELD(&DemoBodyMover::areaMax)
      .TK_FIELD(&DemoBodyMover::model)
      .TK_FIELD(&DemoBodyMover::tutorialHint)
      .Method("ResetBody", &DemoBodyMover::ResetBody)
      .Validate([](const DemoBodyMover& m, const Engine::Validation& v) {
        if (!m.axis) v.Error("axis", "is required");
        if (!m.touch) v.Error("touch", "is required");
        if (m.speed < 0) v.Error("speed", "must not be negative");
        if (m.areaMin.x > m.areaMax.x || m.areaMin.y > m.areaMax.y)
          v.Error("areaMin", "must not lie beyond areaMax");
      });
}
