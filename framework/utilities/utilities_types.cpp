#include "engine/content/registration.hpp"
#include "framework/framework_types.hpp"
#include "framework/utilities/components/random_rotation.hpp"
#include "framework/utilities/initializable_behaviour.hpp"

namespace Orvessa::Internal::Utilities {

void RegisterUtilitiesTypes() {
  using Engine::Register;
  Register<InitializableBehaviour>::Component("InitializableBehaviour").Base<Engine::Behaviour>();
  Register<Components::RandomRotation>::Component("RandomRotation")
      .Base<Engine::Behaviour>()
      .Field("minRandomRotation", &Components::RandomRotation::minRandomRotation)
      .Field("maxRandomRotation", &Components::RandomRotation::maxRandomRotation);
}

}  // namespace Orvessa::Internal::Utilities
