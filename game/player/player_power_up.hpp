#pragma once
#include "engine/core/component.hpp"

/// Base of the power-ups: follows its time-left channel, active while the value is positive.
class PlayerPowerUp : public Engine::Behaviour {
 public:
  /// Whether the power-up runs. Read by movement, combat and (through the movement)
  /// collectables.
  bool IsActive() const { return isActive; }
  /// `Activate` when `value` > 0 and inactive, `Deactivate` when `value` ≤ 0 and active.
  /// Bindable (the change notification of the power-up's channel, seconds left).
  void OnTimeLeftChanged(float value);

  static void RegisterType();

 protected:
  /// Sets `IsActive`; overrides call it. Called only by `OnTimeLeftChanged`.
  virtual void Activate();
  /// Clears `IsActive`; overrides call it. Called only by `OnTimeLeftChanged`.
  virtual void Deactivate();

 private:
  bool isActive = false;
};
