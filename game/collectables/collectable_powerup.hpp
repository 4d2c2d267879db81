#pragma once
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "game/player/power_ups.hpp"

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

 private:
  PowerUps powerUp = PowerUps::Tornado;
  /// Shown while the pick-up flies.
  Engine::Ref<Engine::GameObject> collectEffect;
  Engine::Ref<CameraFacingBillboard> cameraBillboard;
};
