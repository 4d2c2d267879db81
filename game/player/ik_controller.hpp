#pragma once
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace Engine {
class Animator;
class Transform;
}  // namespace Engine

/// Pins a humanoid's hands (position and rotation) and elbows to four targets during its
/// animator's inverse-kinematics pass.
class IKController : public Engine::Behaviour {
 public:
  /// Hand goals and elbow hints (editor).
  Engine::Ref<Engine::Transform> RightHandTarget;
  Engine::Ref<Engine::Transform> LeftHandTarget;
  Engine::Ref<Engine::Transform> RightElbowTarget;
  Engine::Ref<Engine::Transform> LeftElbowTarget;

  static void RegisterType();

 protected:
  /// Looks up the animator on the same object.
  void Start() override;
  /// Sets both hand goals (weights 1) and both elbow hints (weight 1); `layerIndex` unused.
  void OnAnimatorIK(int layerIndex) override;

 private:
  Engine::Ref<Engine::Animator> animator;
};
