/*
 * Keeps a list of enabled virtual cameras and copies the winner's pose to the main camera. Cameras
 * join and leave the list through Add and Remove. PostLateUpdate clears emptied entries, evaluates
 * the cameras, and only then chooses the live one, so changes made during evaluation count in the
 * same frame.
 */
#include "engine/camera/camera_system.hpp"

#include <algorithm>

#include "engine/camera/camera.hpp"
#include "engine/camera/virtual_camera_base.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace Engine {

void CameraSystem::Add(VirtualCameraBase& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), Ref<VirtualCameraBase>(camera)) == cameras_.end())
    cameras_.emplace_back(camera);
}

void CameraSystem::Remove(VirtualCameraBase& camera) {
  // Empties the entry without erasing it, so the list is not reshuffled under a running loop;
  // PostLateUpdate drops it later.
  for (Ref<VirtualCameraBase>& r : cameras_)
    if (r.Get() == &camera) r.Reset();
}

VirtualCameraBase* CameraSystem::Live() const {
  VirtualCameraBase* live = nullptr;
  for (const Ref<VirtualCameraBase>& r : cameras_) {
    VirtualCameraBase* c = r.Get();
    if (!c || !c->IsActiveAndEnabled() || c->IsMixerChild()) continue;
    // With priorities 10, 20 and 20 enabled in that order, the third camera wins.
    if (!live || c->priority > live->priority ||
        (c->priority == live->priority && c->EnableOrder() > live->EnableOrder()))
      live = c;
  }
  return live;
}

void CameraSystem::PostLateUpdate() {
  cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(), [](const auto& r) { return !r; }),
                 cameras_.end());
  // Every camera moves each frame, live or not, so a blend to it starts from where it is now.
  std::vector<Ref<VirtualCameraBase>> snapshot = cameras_;
  // Walking a copy keeps the loop valid if an evaluation enables a camera and so grows the list.
  for (const Ref<VirtualCameraBase>& r : snapshot)
    if (VirtualCameraBase* c = r.Get(); c && c->IsActiveAndEnabled()) c->Evaluate();
  VirtualCameraBase* live = Live();
  // A live camera without a pose yields null here, which leaves the main camera as it was.
  const CameraState* state = live ? live->LastState() : nullptr;
  Camera* main = state ? Camera::Main(world_) : nullptr;
  if (!main) return;
  main->GetTransform().SetPositionAndRotation(state->position, state->rotation);
  main->fieldOfView = state->fieldOfView;
}

}  // namespace Engine
