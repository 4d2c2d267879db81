// Placeholder bodies so the game links; the collectables owner replaces them with the behaviour.
#include "game/collectables/camera_facing_billboard.hpp"

#include "engine/camera/camera.hpp"

void CameraFacingBillboard::Awake() {}
void CameraFacingBillboard::LateUpdate() {}

void CameraFacingBillboard::RegisterType() {}
