#include "engine/content/registration.hpp"
#include "framework/framework_types.hpp"
#include "framework/utilities/components/random_rotation.hpp"
#include "framework/utilities/initializable_behaviour.hpp"
#include "framework/utilities/simple_camera_shake.hpp"

namespace Orvessa::Internal::Utilities {

void RegisterUtilitiesTypes() {
  using Engine::Register;
  Register<InitializableBehaviour>::Component("InitializableBehaviour").Base<Engine::Behaviour>();
  Register<Components::RandomRotation>::Component("RandomRotation")
      .Base<Engine::Behaviour>()
      .Field("minRandomRotation", &Components::RandomRotation::minRandomRotation)
      .Field("maxRandomRotation", &Components::RandomRotation::maxRandomRotation);
  Register<SimpleCameraShake>::Component("SimpleCameraShake")
      .Base<Engine::Behaviour>()
      .Field("ShakeDuration", &SimpleCameraShake::ShakeDuration)
      .Field("ShakeAmplitude", &SimpleCameraShake::ShakeAmplitude)
      .Field("ShakeFrequency", &SimpleCameraShake::ShakeFrequency)
      .Field("VirtualCameras", &SimpleCameraShake::VirtualCameras)
      .Method("Shake", &SimpleCameraShake::Shake)
      .Validate([](const SimpleCameraShake& s, const Engine::Validation& v) {
        if (s.ShakeDuration < 0) v.Error("ShakeDuration", "must not be negative");
        for (size_t i = 0; i < s.VirtualCameras.size(); ++i) {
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
