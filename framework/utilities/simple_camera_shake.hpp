#pragma once
#include <vector>

#include "engine/camera/camera_noise.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "framework/utilities/singleton.hpp"

namespace Orvessa::Internal::Utilities {

/// Shakes the gameplay virtual cameras for a short time by turning up their noise stages:
/// full amplitude while shaking, 0 at once after. Holding the S key shakes too (debugging).
class SimpleCameraShake : public Singleton<SimpleCameraShake> {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Seconds of shaking per trigger.
  float ShakeDuration = 0.3f;
  /// Amplitude gain of each noise stage while shaking.
  float ShakeAmplitude = 1.2f;
  /// Frequency gain while shaking.
  float ShakeFrequency = 2.0f;
  /// The cameras to shake (editor); each needs a noise stage.
  std::vector<Engine::Ref<Engine::VirtualCamera>> VirtualCameras;

  /// Restarts the shake: `ShakeDuration` seconds left. Bindable.
  void Shake();
  /// Shake time still left, seconds.
  float ShakeElapsedTime() const { return shakeElapsedTime; }
  /// The noise stage of each camera, taken at first activation (absent for a camera without).
  const std::vector<Engine::Ref<Engine::CameraNoise>>& Noise() const { return virtualCameraNoise; }

 protected:
  void Start() override;
  /// Applies the gains and counts the shake down by the frame time once per noise stage, so
  /// with n cameras the shake runs out n times as fast.
  void Update() override;

 private:
  float shakeElapsedTime = 0;
  std::vector<Engine::Ref<Engine::CameraNoise>> virtualCameraNoise;
};

}  // namespace Orvessa::Internal::Utilities
