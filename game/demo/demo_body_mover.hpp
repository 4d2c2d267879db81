#pragma once
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"
#include "framework/data_bank/basic_types/data_types.hpp"
#include "framework/ui_manager/ui_behaviour.hpp"

/// Demo scene only: moves its object over the floor while a finger holds the joystick, along
/// the joystick's axis (screen up is +z, right is +x), only in InGame. With a Rigidbody on its
/// object it drives the body's velocity each physics step (walls stop it); without one it
/// moves the transform inside the area. `model` turns to face the course.
class DemoBodyMover : public Engine::Behaviour {
 public:
  /// The joystick's channels (required).
  Orvessa::Internal::DataBank::BasicTypes::Vector2Data* axis = nullptr;
  Orvessa::Internal::DataBank::BasicTypes::BoolData* touch = nullptr;
  /// Metres per second at full tilt.
  float speed = 5;
  /// Degrees per second the body turns towards its course.
  float turnSpeed = 720;
  /// Corners of the floor area it may move in: world (x, z), metres.
  Engine::Vec2 areaMin{-4, -8};
  Engine::Vec2 areaMax{4, 8};
  /// The visible part turned towards the course (optional: the object itself, without a body).
  Engine::Ref<Engine::Transform> model;
  /// A hint hidden as soon as the body first moves (optional).
  Engine::Ref<Orvessa::Internal::UIManager::UIBehaviour> tutorialHint;

  /// Back to where it started, facing +z. Bindable.
  void ResetBody();

  static void RegisterType();

 protected:
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  Engine::Vec3 start_{0};
  Engine::Vec3 course_{0};  ///< This frame's wanted velocity direction times tilt (0..1).
  bool moved_ = false;
};
