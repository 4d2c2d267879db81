/*
 * Registers the camera components with their fields, callable methods and value checks.
 * RegisterCameraTypes runs the individual registrations, with the binding enum ahead of the
 * VirtualCamera fields that use it and the shared base ahead of the types that name it.
 */
#include "engine/camera/camera.hpp"
#include "engine/camera/camera_mixer.hpp"
#include "engine/camera/camera_noise.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/content/registration.hpp"
#include "engine/engine_types.hpp"

namespace Engine {

void RegisterCameraTypes() {
  Camera::RegisterType();
  // These strings are the names the values are registered under, separate from the C++
  // enumerators, so renaming an enumerator need not change them.
  RegisterEnum<CameraBinding>({{"World", CameraBinding::World},
                               {"TargetLocal", CameraBinding::TargetLocal},
                               {"TargetYaw", CameraBinding::TargetYaw}});
  VirtualCameraBase::RegisterType();
  VirtualCamera::RegisterType();
  CameraNoise::RegisterType();
  CameraMixer::RegisterType();
}

void Camera::RegisterType() {
  Register<Camera>::Component()
      .Base<Component>()
      .TK_FIELD(&Camera::fieldOfView)
      .TK_FIELD(&Camera::nearClip)
      .TK_FIELD(&Camera::farClip)
      .TK_FIELD(&Camera::background)
      .TK_FIELD(&Camera::isMain)
      .Validate([](const Camera& c, const Validation& v) {
        // Written as a negated range so that NaN fails as well. Both ends are excluded because the
        // projection uses the tangent of half the angle, which is 0 at 0 degrees and unbounded at
        // 180.
        if (!(c.fieldOfView > 0 && c.fieldOfView < 180))
          v.Error("fieldOfView", "must lie between 0 and 180 degrees");
        // A near plane at 0 would give every point the same projected depth, leaving nothing for a
        // depth test to compare.
        if (!(c.nearClip > 0)) v.Error("nearClip", "must be above 0");
        // Equal planes would make the projection divide by zero.
        if (!(c.farClip > c.nearClip)) v.Error("farClip", "must be beyond nearClip");
      });
}

void VirtualCameraBase::RegisterType() {
  // Registered although it is abstract, since VirtualCamera and CameraMixer name it as their base;
  // priority and SetEnabled are listed here once for both.
  Register<VirtualCameraBase>::Component()
      .Base<Component>()
      .TK_FIELD(&VirtualCameraBase::priority)
      .Method("SetEnabled", &VirtualCameraBase::SetEnabled);
}

void VirtualCamera::RegisterType() {
  // The look-at offset is private, so it is set through SetLookAtOffset, while the other fields
  // are bound directly.
  Register<VirtualCamera>::Component()
      .Base<VirtualCameraBase>()
      .TK_FIELD(&VirtualCamera::follow)
      .TK_FIELD(&VirtualCamera::lookAt)
      .TK_FIELD(&VirtualCamera::followOffset)
      .TK_FIELD(&VirtualCamera::binding)
      .Field<Vec3>("lookAtOffset", [](VirtualCamera& c, Vec3 offset) { c.SetLookAtOffset(offset); })
      .TK_FIELD(&VirtualCamera::lookAtOffsetSpace)
      .TK_FIELD(&VirtualCamera::positionDamping)
      .TK_FIELD(&VirtualCamera::aimDamping)
      .TK_FIELD(&VirtualCamera::fieldOfView)
      .Validate([](const VirtualCamera& c, const Validation& v) {
        // Zero is valid and means no lag: Damp then returns its target at once.
        if (c.positionDamping < 0) v.Error("positionDamping", "must be 0 or more seconds");
        if (c.aimDamping < 0) v.Error("aimDamping", "must be 0 or more seconds");
        // The same limits as on Camera, because the live camera's value is copied straight into
        // the main camera, past that type's own check.
        if (!(c.fieldOfView > 0 && c.fieldOfView < 180))
          v.Error("fieldOfView", "must lie between 0 and 180 degrees");
      });
}

void CameraNoise::RegisterType() {
  Register<CameraNoise>::Component()
      .Base<Component>()
      .TK_FIELD(&CameraNoise::amplitudeGain)
      .TK_FIELD(&CameraNoise::frequencyGain)
      .TK_FIELD(&CameraNoise::positionAmplitude)
      .TK_FIELD(&CameraNoise::rotationAmplitude)
      .TK_FIELD(&CameraNoise::frequency)
      .TK_FIELD(&CameraNoise::seed)
      .Method("SetEnabled", &CameraNoise::SetEnabled)
      .Validate([](const CameraNoise& n, const Validation& v) {
        // Zero is valid and holds the phase where it is.
        if (n.frequency < 0) v.Error("frequency", "must be 0 or more cycles per second");
      });
}

void CameraMixer::RegisterType() {
  // The weights have no check here; blending skips negative and non-finite ones.
  Register<CameraMixer>::Component().Base<VirtualCameraBase>().TK_FIELD(&CameraMixer::weights);
}

}  // namespace Engine
