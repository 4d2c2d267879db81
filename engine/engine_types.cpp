/*
 * Runs the engine's registration functions once; the flag is set before them, so a repeated call
 * returns at once.
 */
#include "engine/engine_types.hpp"

namespace Engine {

void RegisterEngineTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterCoreTypes();
  RegisterPlatformTypes();
  RegisterPhysicsTypes();
  RegisterAnimationTypes();
  RegisterCameraTypes();
  RegisterRenderTypes();
  RegisterUiTypes();
  RegisterAudioTypes();
}

}  // namespace Engine
