#pragma once
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace Orvessa::Internal::Utilities::Components {

/// Gives its object a random world rotation each time it is enabled: Euler angles in degrees,
/// each axis drawn uniformly between the two vectors' components (both ends included) from
/// the world's random generator, x first, then y, then z.
class RandomRotation : public Engine::Behaviour {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Lower Euler angles in degrees (editor).
  Engine::Vec3 minRandomRotation{0};
  /// Upper Euler angles in degrees (editor).
  Engine::Vec3 maxRandomRotation{0};

 protected:
  void OnEnable() override;
};

}  // namespace Orvessa::Internal::Utilities::Components
