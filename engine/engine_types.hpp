#pragma once

namespace Engine {

/// Registers every engine type content can name. Idempotent; call once at start-up.
void RegisterEngineTypes();

// Each service registers its own types.
void RegisterCoreTypes();
void RegisterPlatformTypes();
void RegisterPhysicsTypes();
void RegisterAnimationTypes();
void RegisterCameraTypes();
void RegisterRenderTypes();
void RegisterUiTypes();
void RegisterAudioTypes();

}  // namespace Engine
