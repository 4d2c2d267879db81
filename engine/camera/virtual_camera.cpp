/*
 * Computes a camera rig's pose for one frame: it damps the followed point and the aimed-at point
 * separately, then turns the camera from the first towards the second. The damped points and last
 * rotation are kept between frames and start afresh on activation. Shake is added only to the
 * returned state, so it does not build up in the transform.
 */
#include "engine/camera/virtual_camera.hpp"

#include <cmath>

#include "engine/camera/camera_noise.hpp"
#include "engine/core/game_object.hpp"

namespace Engine {

namespace {

/// Moves `current` towards `target` as a first-order lag of `damping` seconds.
Vec3 Damp(Vec3 current, Vec3 target, float damping, float dt) {
  if (!(damping > 0) || !IsFinite(damping)) return target;
  // The exponential makes the lag independent of frame rate: for a still target, two steps of 0.1
  // s leave the same gap as one of 0.2 s. A negative dt counts as 0.
  float keep = std::exp(-std::max(0.0f, dt) / damping);
  return target + (current - target) * keep;
}

}  // namespace

CameraNoise* VirtualCamera::Noise() const {
  return GetComponent<CameraNoise>();
}

Vec3 VirtualCamera::Offset(const Transform& target, Vec3 offset, CameraBinding space) const {
  switch (space) {
    case CameraBinding::World:
      return offset;
    case CameraBinding::TargetLocal:
      return target.Rotation() * offset;
    case CameraBinding::TargetYaw:
      // Dropping pitch and roll keeps the offset's height when the target leans.
      return AngleAxis(Yaw(target.Rotation()), kUp) * offset;
  }
  return offset;
}

bool VirtualCamera::ComputeState(float dt, CameraState& state) {
  Transform& self = GetTransform();
  Vec3 position = self.Position();
  Quat rotation = hasHistory_ ? rawRotation_ : self.Rotation();
  if (Transform* target = follow.Get()) {
    Vec3 wanted = target->Position() + Offset(*target, followOffset, binding);
    // The first frame after activation snaps to the target instead of gliding in from an old
    // point.
    followedPoint_ = hasHistory_ ? Damp(followedPoint_, wanted, positionDamping, dt) : wanted;
    position = followedPoint_;
  }
  Transform* aim = lookAt ? lookAt.Get() : follow.Get();
  if (aim) {
    Vec3 wanted = aim->Position() + Offset(*aim, lookAtOffset_, lookAtOffsetSpace);
    aimedPoint_ = hasHistory_ ? Damp(aimedPoint_, wanted, aimDamping, dt) : wanted;
    // Aiming at the camera's own position has no direction: the last rotation stays.
    if (glm::length(aimedPoint_ - position) > kEpsilonNormal)
      rotation = LookRotation(aimedPoint_ - position, kUp);
  } else {
    // With nothing to aim at, the transform decides, so turning the object turns the camera.
    rotation = self.Rotation();
  }
  if (!IsFinite(position) || !IsFinite(rotation)) return false;
  hasHistory_ = true;
  rawRotation_ = rotation;
  // Without a target the transform is left for others to move.
  if (follow || aim) self.SetPositionAndRotation(position, rotation);

  state.position = position;
  state.rotation = rotation;
  state.fieldOfView = fieldOfView;
  CameraNoise* noise = Noise();
  if (noise && noise->IsActiveAndEnabled()) {
    noise->Advance(dt);
    // The offset is in camera axes, so the unshaken rotation turns it into world space.
    state.position += rotation * noise->PositionOffset();
    state.rotation = glm::normalize(rotation * Euler(noise->RotationOffset()));
  }
  return true;
}

}  // namespace Engine
