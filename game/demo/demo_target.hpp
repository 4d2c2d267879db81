#pragma once
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/material.hpp"
#include "engine/tween/tween_handle.hpp"

class DemoLevel;

/// Demo scene only: something to reach. When the body touches its trigger collider (or, with
/// `reach` above 0, comes that close on the floor plane) during InGame it counts one step of
/// progress, plays a kick and a coin sound, shakes the camera, bursts and shrinks away.
class DemoTarget : public Engine::Behaviour {
 public:
  /// The body that reaches it and the level it reports to (required).
  Engine::Ref<Engine::Transform> body;
  Engine::Ref<DemoLevel> level;
  /// Metres between the body and the target's centre, on the floor plane; 0 counts only
  /// trigger contacts.
  float reach = 0;
  /// Shown on the hit (optional; restarted by activation).
  Engine::Ref<Engine::GameObject> burst;
  /// The part that shrinks away (optional; the target's own object when absent).
  Engine::Ref<Engine::Transform> visual;

  bool Done() const { return done_; }
  /// Counts the step now, as if reached. Bindable.
  void Hit();
  /// Back in place and countable again. Bindable.
  void ResetTarget();

  static void RegisterType();

 protected:
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  bool done_ = false;
  Engine::Vec3 scale_{1};
  Engine::TweenHandle shrink_;
};
