/*
 * Describes three behaviours to the engine's type registry: the base type of each, the fields
 * content may set and, for the camera shake, a bindable method and a validation check.
 * RegisterUtilitiesTypes is the single call that runs the three RegisterType functions, whose
 * bodies are kept here together.
 */
#include "engine/content/registration.hpp"
#include "framework/framework_types.hpp"
#include "framework/utilities/components/random_rotation.hpp"
#include "framework/utilities/initializable_behaviour.hpp"
#include "framework/utilities/simple_camera_shake.hpp"

namespace Orvessa::Internal::Utilities {

using Engine::Register;

void RegisterUtilitiesTypes() {
  InitializableBehaviour::RegisterType();
  Components::RandomRotation::RegisterType();
  SimpleCameraShake::RegisterType();
}

void InitializableBehaviour::RegisterType() {
  Register<InitializableBehaviour>::Component().Base<Engine::Behaviour>();
}

void Components::RandomRotation::RegisterType() {
  Register<Components::RandomRotation>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&Components::RandomRotation::minRandomRotation)
      .TK_FIELD(&Components::RandomRotation::maxRandomRotation);
}

void SimpleCameraShake::RegisterType() {
  Register<SimpleCameraShake>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&SimpleCameraShake::ShakeDuration)
      .TK_FIELD(&SimpleCameraShake::ShakeAmplitude)
      .TK_FIELD(&SimpleCameraShake::ShakeFrequency)
      .TK_FIELD(&SimpleCameraShake::VirtualCameras)
      .Method("Shake", &SimpleCameraShake::Shake)
      .Validate([](const SimpleCameraShake& s, const Engine::Validation& v) {
        // A duration of 0 passes, and a negative one does not stop the check from going on to the
        // cameras.
        if (s.ShakeDuration < 0) v.Error("ShakeDuration", "must not be negative");
        for (size_t i = 0; i < s.VirtualCameras.size(); ++i) {
          // Slots are judged one by one, so a single pass reports all the bad ones. The index
          // counts from 0: with a good first slot and an empty second, the message names entry 1.
          // The null test has to come before Noise() is called through the pointer.
          const Engine::VirtualCamera* camera = s.VirtualCameras[i].Get();
          if (!camera)
            v.Error("VirtualCameras", "entry " + std::to_string(i) + " is empty");
          else if (!camera->Noise())
            v.Error("VirtualCameras", "camera '" + camera->GetTransform().Path() +
                                          "' has no CameraNoise on its object");
        }
      });
}

}  // namespace Orvessa::Internal::Utilities
