/*
 * Keeps an object parallel to the camera's view by using the camera's rotation rather than aiming
 * at its position.
 */
#include "game/collectables/camera_facing_billboard.hpp"

#include "engine/camera/camera.hpp"
#include "engine/content/registration.hpp"
#include "engine/core/transform.hpp"

void CameraFacingBillboard::Awake() {
  // Without autoInit, m_Camera and amActive keep the values they were given in content.
  if (!autoInit) return;
  m_Camera = Engine::Camera::Main(GetWorld());
  amActive = true;
}

void CameraFacingBillboard::LateUpdate() {
  if (!amActive) return;
  Engine::Camera* camera = m_Camera.Get();
  if (!camera) return;
  Engine::Quat view = camera->GetTransform().Rotation();
  Engine::Transform& self = GetTransform();
  // The target lies one unit from the object along the view's local -Z, so the camera's distance
  // and position play no part.
  self.LookAt(self.Position() + view * Engine::Vec3(0, 0, -1), view * Engine::kUp);
}

void CameraFacingBillboard::RegisterType() {
  Engine::Register<CameraFacingBillboard>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&CameraFacingBillboard::m_Camera)
      .TK_FIELD(&CameraFacingBillboard::amActive)
      .TK_FIELD(&CameraFacingBillboard::autoInit);
}
