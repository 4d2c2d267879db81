/*
 * Gives each virtual camera a pose cached per frame and keeps it on the camera system's list while
 * enabled. The system and a mixer may both ask for the pose in one frame, and the second gets the
 * stored result.
 */
#include "engine/camera/virtual_camera_base.hpp"

#include "engine/camera/camera_mixer.hpp"
#include "engine/camera/camera_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace Engine {

namespace {
uint64_t nextEnableOrder = 1;
}

const CameraState* VirtualCameraBase::Evaluate() {
  const Time& time = GetWorld().Time();
  // A mixer that (wrongly) holds itself through its children must not recurse for ever.
  if (evaluatedFrame_ != time.frameCount() && !evaluating_) {
    evaluatedFrame_ = time.frameCount();
    evaluating_ = true;
    // ComputeState works on a copy, so a false return discards anything it had already written.
    CameraState next = state_;
    if (ComputeState(time.deltaTime(), next)) {
      state_ = next;
      hasState_ = true;
    }
    evaluating_ = false;
  }
  return LastState();
}

bool VirtualCameraBase::IsMixerChild() const {
  Transform* parent = GetTransform().Parent();
  if (!parent) return false;
  CameraMixer* mixer = parent->GetGameObject().GetComponent<CameraMixer>();
  // A disabled mixer releases its children to compete for the main camera themselves.
  return mixer && mixer->IsActiveAndEnabled();
}

void VirtualCameraBase::OnEnable() {
  enableOrder_ = nextEnableOrder++;
  // Forces a fresh pose even if the camera was already evaluated this frame before being enabled
  // again.
  evaluatedFrame_ = -1;
  OnCameraActivated();
  GetWorld().Get<CameraSystem>().Add(*this);
}

void VirtualCameraBase::OnDisable() {
  if (auto* system = GetWorld().Find<CameraSystem>()) system->Remove(*this);
}

}  // namespace Engine
