#pragma once
#include "engine/camera/virtual_camera_base.hpp"
#include "engine/core/object.hpp"

namespace Engine {

class CameraNoise;
class Transform;

/// How an offset from a target is read: in world axes, in the target's axes, or in world axes
/// turned by the target's yaw only (behind a runner whatever it leans).
enum class CameraBinding { World, TargetLocal, TargetYaw };

/// A camera rig: it follows `follow` at `followOffset` and aims at `lookAt` (or, without one,
/// at `follow`) plus the look-at offset; a `CameraNoise` on the same object shakes the result.
/// Without a follow target it stays where its transform is; without any target it keeps its
/// transform's rotation. Its own transform takes the pose without the noise.
class VirtualCamera : public VirtualCameraBase {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  Ref<Transform> follow;  ///< Target whose position (plus `followOffset`) the camera takes.
  Ref<Transform> lookAt;  ///< Target aimed at; none aims at `follow`.
  Vec3 followOffset{0, 3, -6};
  /// How `followOffset` is read.
  CameraBinding binding = CameraBinding::World;
  /// How the look-at offset is read, relative to the aimed-at target.
  CameraBinding lookAtOffsetSpace = CameraBinding::World;
  /// Seconds to close most (63%) of the gap to the followed point; 0 follows rigidly.
  float positionDamping = 0;
  /// The same for the aimed-at point.
  float aimDamping = 0;
  float fieldOfView = 60;  ///< Vertical, degrees; given to the main camera.

  /// Offset of the aimed-at point from the target (the player's movement drifts its x).
  Vec3 LookAtOffset() const { return lookAtOffset_; }
  void SetLookAtOffset(Vec3 offset) { lookAtOffset_ = offset; }
  /// The noise stage on this object, or nullptr without one.
  CameraNoise* Noise() const;

 protected:
  bool ComputeState(float dt, CameraState& state) override;
  void OnCameraActivated() override { hasHistory_ = false; }

 private:
  Vec3 Offset(const Transform& target, Vec3 offset, CameraBinding space) const;

  Vec3 lookAtOffset_{0};
  bool hasHistory_ = false;
  Vec3 followedPoint_{0};
  Vec3 aimedPoint_{0};
  Quat rawRotation_{kIdentity};
};

}  // namespace Engine
