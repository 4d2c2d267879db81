#pragma once
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

class PlayerMove;
class RayTargeting;

/// Holds the finder and the movement of its object; no behaviour of its own.
class RayTargetingAdapter : public Engine::Behaviour {
 public:
  /// The `RayTargeting` on the same object.
  RayTargeting* Targeting() const;
  /// The `PlayerMove` on the same object.
  PlayerMove* Move() const;

  static void RegisterType();

 protected:
  /// Looks up `targeting` and `move`.
  void Awake() override;

 private:
  Engine::Ref<RayTargeting> targeting;
  Engine::Ref<PlayerMove> move;
};
