#pragma once

namespace Engine {

/// Something a world keeps for its whole life, made on first use by `World::Get<T>()`.
class WorldService {
 public:
  virtual ~WorldService() = default;
};

/// A service with a place in the frame. Each hook runs at a fixed point of the frame order
/// written in world.hpp; among systems, lower `Priority()` runs first.
class WorldSystem : public WorldService {
 public:
  virtual int Priority() const { return 0; }
  /// 1. Platform input and pointer events, before anything else.
  virtual void FrameBegin() {}
  /// 2. In each fixed step, after `FixedUpdate` and the fixed-step routines: push transforms.
  /// `stepIndex` counts the steps of this frame; `stepCount` is how many the frame expects.
  virtual void PrePhysicsStep(int stepIndex, int stepCount) {
    (void)stepIndex;
    (void)stepCount;
  }
  /// 2. The physics step of `dt` game seconds and its contact callbacks.
  virtual void PhysicsStep(float dt) { (void)dt; }
  /// 3. After `Update`, routines and scheduled calls: the tween runner.
  virtual void PostUpdate() {}
  /// 4. Animators and clip players.
  virtual void Animate() {}
  /// 5. After `LateUpdate`: cameras place the main camera.
  virtual void PostLateUpdate() {}
  /// 6. Before deferred destruction: pool returns.
  virtual void EndOfFrame() {}
};

}  // namespace Engine
