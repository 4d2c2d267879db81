#include "engine/engine_types.hpp"

namespace Engine {

void RegisterRenderTypes() {}

}  // namespace Engine
