#pragma once
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "game/level/power_ups.hpp"

namespace Engine {
class GameObject;
}
class CameraFacingBillboard;

/// A power-up pick-up: its icon stops turning and the effect shows when the flight begins;
/// on arrival `ActivatePowerUp` of the level frame.
class CollectablePowerup : public Engine::Behaviour {
 public:
  /// Listener of the pick-up's `OnInitCollect`: billboard stopped, effect shown.
  void OnInitCollect();
  /// Listener of the pick-up's `OnCollected`: `ActivatePowerUp(powerUp)`.
  void OnCollected();

  static void RegisterType();

 protected:
  /// Listens to `OnCollected`, then `OnInitCollect`; finds the billboard; hides the effect.
  void Awake() override;
  /// Back from the pool after a flight: effect hidden, billboard turning again.
  void OnEnable() override;

 private:
  PowerUps powerUp = PowerUps::Tornado;
  /// Shown while the pick-up flies.
  Engine::Ref<Engine::GameObject> collectEffect;
  Engine::Ref<CameraFacingBillboard> cameraBillboard;
  /// A flight began since the last activation: the next one restores the look of creation.
  bool collected = false;
  /// Whether the billboard was turning when the flight began.
  bool billboardWasActive = true;
};
