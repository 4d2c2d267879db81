#pragma once
#include <vector>

#include "engine/camera/virtual_camera_base.hpp"

namespace Engine {

/// Blends the virtual cameras on its child objects by weight: child i (in child order,
/// inactive ones counted) has weight i. Positions and lenses are averaged and rotations slerped
/// with the weights normalised over the children that are enabled; when every such weight is 0
/// the mixer keeps the pose it had.
class CameraMixer : public VirtualCameraBase {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Per child; missing entries weigh 0.
  std::vector<float> weights;

  /// Weight of child `index` (negative and non-finite values count as 0 when blending).
  void SetWeight(int index, float weight);
  float GetWeight(int index) const;
  /// The child cameras, one per child object that has one, in child order.
  std::vector<VirtualCameraBase*> ChildCameras() const;

 protected:
  bool ComputeState(float dt, CameraState& state) override;
};

}  // namespace Engine
