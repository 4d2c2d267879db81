#include "engine/camera/camera.hpp"
#include "engine/camera/camera_mixer.hpp"
#include "engine/camera/camera_noise.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/content/registration.hpp"
#include "engine/engine_types.hpp"

namespace Engine {

void RegisterCameraTypes() {
  Register<Camera>::Component("Camera")
      .Base<Component>()
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip)
      .Field("background", &Camera::background)
      .Field("isMain", &Camera::isMain)
      .Validate([](const Camera& c, const Validation& v) {
        if (!(c.fieldOfView > 0 && c.fieldOfView < 180))
          v.Error("fieldOfView", "must lie between 0 and 180 degrees");
        if (!(c.nearClip > 0)) v.Error("nearClip", "must be above 0");
        if (!(c.farClip > c.nearClip)) v.Error("farClip", "must be beyond nearClip");
      });
  RegisterEnum<CameraBinding>("CameraBinding", {{"World", CameraBinding::World},
                                                {"TargetLocal", CameraBinding::TargetLocal},
                                                {"TargetYaw", CameraBinding::TargetYaw}});
  Register<VirtualCameraBase>::Component("VirtualCameraBase")
      .Base<Component>()
      .Field("priority", &VirtualCameraBase::priority)
      .Method("SetEnabled", &VirtualCameraBase::SetEnabled);
  Register<VirtualCamera>::Component("VirtualCamera")
      .Base<VirtualCameraBase>()
      .Field("follow", &VirtualCamera::follow)
      .Field("lookAt", &VirtualCamera::lookAt)
      .Field("followOffset", &VirtualCamera::followOffset)
      .Field("binding", &VirtualCamera::binding)
      .Field<Vec3>("lookAtOffset", [](VirtualCamera& c, Vec3 offset) { c.SetLookAtOffset(offset); })
      .Field("lookAtOffsetSpace", &VirtualCamera::lookAtOffsetSpace)
      .Field("positionDamping", &VirtualCamera::positionDamping)
      .Field("aimDamping", &VirtualCamera::aimDamping)
      .Field("fieldOfView", &VirtualCamera::fieldOfView)
      .Validate([](const VirtualCamera& c, const Validation& v) {
        if (c.positionDamping < 0) v.Error("positionDamping", "must be 0 or more seconds");
        if (c.aimDamping < 0) v.Error("aimDamping", "must be 0 or more seconds");
        if (!(c.fieldOfView > 0 && c.fieldOfView < 180))
          v.Error("fieldOfView", "must lie between 0 and 180 degrees");
      });
  Register<CameraNoise>::Component("CameraNoise")
      .Base<Component>()
      .Field("amplitudeGain", &CameraNoise::amplitudeGain)
      .Field("frequencyGain", &CameraNoise::frequencyGain)
      .Field("positionAmplitude", &CameraNoise::positionAmplitude)
      .Field("rotationAmplitude", &CameraNoise::rotationAmplitude)
      .Field("frequency", &CameraNoise::frequency)
      .Field("seed", &CameraNoise::seed)
      .Method("SetEnabled", &CameraNoise::SetEnabled)
      .Validate([](const CameraNoise& n, const Validation& v) {
        if (n.frequency < 0) v.Error("frequency", "must be 0 or more cycles per second");
      });
  Register<CameraMixer>::Component("CameraMixer")
      .Base<VirtualCameraBase>()
      .Field("weights", &CameraMixer::weights);
}

}  // namespace Engine
