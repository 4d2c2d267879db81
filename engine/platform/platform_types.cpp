#include "engine/engine_types.hpp"

namespace Engine {

void RegisterPlatformTypes() {}

}  // namespace Engine
