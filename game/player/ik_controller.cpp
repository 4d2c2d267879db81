/*
 * Feeds four scene targets to the animator whenever its inverse-kinematics callback runs. `Start`
 * must have found the animator first; until then the callback does nothing.
 */
#include "game/player/ik_controller.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/registration.hpp"
#include "engine/core/transform.hpp"

void IKController::Start() {
  animator = GetComponent<Engine::Animator>();
}

void IKController::OnAnimatorIK(int /*layerIndex*/) {
  Engine::Animator* a = animator.Get();
  if (!a) return;
  auto hand = [a](Engine::AvatarIKGoal goal, Engine::Transform* target) {
    // An unset target leaves its goal and weights untouched, so each limb can be driven on its
    // own.
    if (!target) return;
    // Full weight makes the hand follow the target rather than blend with the animated pose.
    a->SetIKPositionWeight(goal, 1);
    a->SetIKRotationWeight(goal, 1);
    a->SetIKPosition(goal, target->Position());
    a->SetIKRotation(goal, target->Rotation());
  };
  auto elbow = [a](Engine::AvatarIKHint hint, Engine::Transform* target) {
    if (!target) return;
    // A hint only steers which way the elbow bends, so it has a position but no rotation.
    a->SetIKHintPositionWeight(hint, 1);
    a->SetIKHintPosition(hint, target->Position());
  };
  hand(Engine::AvatarIKGoal::RightHand, RightHandTarget.Get());
  hand(Engine::AvatarIKGoal::LeftHand, LeftHandTarget.Get());
  elbow(Engine::AvatarIKHint::RightElbow, RightElbowTarget.Get());
  elbow(Engine::AvatarIKHint::LeftElbow, LeftElbowTarget.Get());
}

void IKController::RegisterType() {
  Engine::Register<IKController>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&IKController::RightHandTarget)
      .TK_FIELD(&IKController::LeftHandTarget)
      .TK_FIELD(&IKController::RightElbowTarget)
      .TK_FIELD(&IKController::LeftElbowTarget);
}
