#pragma once
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/world_system.hpp"

namespace Engine {

class Animation;
class Animator;
class World;

/// Steps every enabled animator, then every enabled clip player, in the frame's animation step
/// (after the tween runner, before `LateUpdate`), in the order they were enabled. Made by
/// the first animator or clip player that is enabled.
class AnimationSystem : public WorldSystem {
 public:
  explicit AnimationSystem(World& world) : world_(world) {}
  /// Called by the components as they are enabled and disabled.
  void Add(Animator& animator);
  void Remove(Animator& animator);
  void Add(Animation& animation);
  void Remove(Animation& animation);
  /// Steps animators, then clip players (frame step 4).
  void Animate() override;

 private:
  World& world_;
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<Animation>> players_;
};

}  // namespace Engine
