#include "engine/engine_types.hpp"

namespace Engine {

void RegisterUiTypes() {}

}  // namespace Engine
