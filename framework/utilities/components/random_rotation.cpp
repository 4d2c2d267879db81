/*
 * Picks a new orientation on every enabling, so switching an object off and on turns it again.
 */
#include "framework/utilities/components/random_rotation.hpp"

#include "engine/core/world.hpp"

namespace Orvessa::Internal::Utilities::Components {

void RandomRotation::OnEnable() {
  Engine::Random& random = GetWorld().Random();
  Engine::Vec3 angles;
  // Equal limits pin an axis: from (0, 0, 0) to (0, 360, 0) only y varies.
  for (int axis = 0; axis < 3; ++axis)
    angles[axis] = random.Range(minRandomRotation[axis], maxRandomRotation[axis]);
  GetTransform().SetRotation(Engine::Euler(angles));
}

}  // namespace Orvessa::Internal::Utilities::Components
