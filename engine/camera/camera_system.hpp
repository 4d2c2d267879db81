#pragma once
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/world_system.hpp"

namespace Engine {

class VirtualCameraBase;
class World;

/// Places the main camera after `LateUpdate`: evaluates every enabled virtual camera and mixer
/// once, then gives the main camera's transform and field of view the live one's pose (see
/// `VirtualCameraBase`). Without a live camera with a pose the main camera is left alone.
class CameraSystem : public WorldSystem {
 public:
  explicit CameraSystem(World& world) : world_(world) {}
  /// Called by the cameras as they are enabled and disabled.
  void Add(VirtualCameraBase& camera);
  void Remove(VirtualCameraBase& camera);
  /// The camera that drives the main camera this frame, or nullptr.
  VirtualCameraBase* Live() const;
  /// Places the main camera (frame step 5).
  void PostLateUpdate() override;

 private:
  World& world_;
  std::vector<Ref<VirtualCameraBase>> cameras_;
};

}  // namespace Engine
