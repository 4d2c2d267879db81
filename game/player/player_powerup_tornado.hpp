#pragma once
#include "engine/core/object.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/player/player_power_up.hpp"

namespace Engine {
class Collider;
class Transform;
}  // namespace Engine
class PlayerController;

/// The tornado: while active no target is searched, the tornado graphics show (growing in
/// 0.5 s, shrinking in 0.5 s at the end) and its trigger volume is on.
class PlayerPowerupTornado : public PlayerPowerUp {
 public:
  /// Animator parameter id of "PowerUpTornado" (bool).
  static const int PowerUpTornado;

  static void RegisterType();

 protected:
  /// Finds `player`; hides the graphics at scale 0; trigger volume off.
  void Awake() override;
  /// "PowerUpTornado" on, clears the player's `HasTarget`, graphics and trigger volume on,
  /// scale to 1 over 0.5 s.
  void Activate() override;
  /// "PowerUpTornado" off, trigger volume off, scale to 0 over 0.5 s and then hidden.
  void Deactivate() override;

 private:
  Engine::Ref<Engine::Transform> visualsHolder;
  Engine::Ref<Engine::Collider> triggerColliderHolder;
  Engine::Ref<PlayerController> player;
  /// The running grow or shrink of the graphics.
  Engine::TweenHandle scaleTween;
};
