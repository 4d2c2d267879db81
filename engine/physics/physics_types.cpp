#include "engine/engine_types.hpp"

namespace Engine {

void RegisterPhysicsTypes() {}

}  // namespace Engine
