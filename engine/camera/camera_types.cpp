#include "engine/engine_types.hpp"

namespace Engine {

void RegisterCameraTypes() {}

}  // namespace Engine
