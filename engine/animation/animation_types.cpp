#include "engine/engine_types.hpp"

namespace Engine {

void RegisterAnimationTypes() {}

}  // namespace Engine
