#pragma once
#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace Engine {

/// A camera pose and lens: what a virtual camera asks of the main camera.
struct CameraState {
  Vec3 position{0};
  Quat rotation{kIdentity};
  /// Vertical, degrees.
  float fieldOfView = 60;
};

/// Something that can place the main camera: a virtual camera or a mixer of them. Each frame,
/// after `LateUpdate`, the camera system evaluates every enabled one once, then gives the main
/// camera the pose of the live one: the highest `priority` among those not under an enabled
/// mixer (ties: the one enabled last). A mixer's children feed the mixer instead.
class VirtualCameraBase : public Component {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Higher wins the main camera.
  int priority = 10;

  /// A disabled camera is not evaluated and cannot be live.
  void SetEnabled(bool enabled) { SetEnabledInternal(enabled); }
  /// This frame's pose, computed on the first call of the frame; nullptr while the camera has
  /// no pose yet (a mixer whose children all weigh 0 keeps its last one).
  const CameraState* Evaluate();
  /// The last computed pose, or nullptr.
  const CameraState* LastState() const { return hasState_ ? &state_ : nullptr; }
  /// True under an enabled `CameraMixer`: it feeds that mixer, not the main camera.
  bool IsMixerChild() const;
  /// Grows with each enabling; the latest wins a priority tie.
  uint64_t EnableOrder() const { return enableOrder_; }

 protected:
  /// Computes the pose for a frame of `dt` game seconds into `state` (holding the last pose);
  /// false keeps the last pose.
  virtual bool ComputeState(float dt, CameraState& state) = 0;
  /// Called on enabling, before the first `ComputeState` after it: forget damping history.
  virtual void OnCameraActivated() {}
  void OnEnable() override;
  void OnDisable() override;

 private:
  CameraState state_;
  bool hasState_ = false;
  int64_t evaluatedFrame_ = -1;
  uint64_t enableOrder_ = 0;
  bool evaluating_ = false;
};

}  // namespace Engine
