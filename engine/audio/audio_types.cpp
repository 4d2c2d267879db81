#include "engine/engine_types.hpp"

namespace Engine {

void RegisterAudioTypes() {}

}  // namespace Engine
