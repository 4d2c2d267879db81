#pragma once
#include "engine/core/bound_event.hpp"
#include "engine/core/component.hpp"

namespace Engine {
class Collider;
}

/// A trigger volume that fires `onTrigger` once, at the first physics step in which a
/// collider on the player's trigger layer (13, a fixed number, not a mask of the level frame) is
/// inside it, then removes itself.
class LevelZoneTrigger : public Engine::Behaviour {
 public:
  static void RegisterType();

 protected:
  /// Tested at every physics step while a collider stays inside.
  void OnTriggerStay(Engine::Collider& other) override;

 private:
  Engine::BoundEvent<> onTrigger;
};
