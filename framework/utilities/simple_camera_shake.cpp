/*
 * Drives the cameras' noise gains from one shared countdown. Start collects the noise stages,
 * Shake or the S key refills the countdown, and Update writes the gains each frame until it runs
 * out.
 */
#include "framework/utilities/simple_camera_shake.hpp"

#include "engine/platform/input.hpp"

namespace Orvessa::Internal::Utilities {

void SimpleCameraShake::Shake() {
  shakeElapsedTime = ShakeDuration;
}

void SimpleCameraShake::Start() {
  virtualCameraNoise.clear();
  // A missing camera still gets an empty entry, which keeps the indexes in step with
  // VirtualCameras.
  for (const Engine::Ref<Engine::VirtualCamera>& camera : VirtualCameras)
    virtualCameraNoise.emplace_back(camera ? camera->Noise() : nullptr);
}

void SimpleCameraShake::Update() {
  Engine::World& world = GetWorld();
  if (world.Get<Engine::Input>().GetKey(Engine::Key::S)) shakeElapsedTime = ShakeDuration;
  if (VirtualCameras.empty() || virtualCameraNoise.empty()) return;
  float dt = world.Time().deltaTime();
  for (const Engine::Ref<Engine::CameraNoise>& ref : virtualCameraNoise) {
    Engine::CameraNoise* noise = ref.Get();
    if (!noise) continue;  // reported by the validator; nothing to shake
    if (shakeElapsedTime > 0) {
      noise->amplitudeGain = ShakeAmplitude;
      noise->frequencyGain = ShakeFrequency;
      shakeElapsedTime -= dt;
    } else {
      noise->amplitudeGain = 0;
      // Clears the negative rest a last subtraction can leave, such as 0.01 minus 0.02.
      shakeElapsedTime = 0;
    }
  }
}

}  // namespace Orvessa::Internal::Utilities
