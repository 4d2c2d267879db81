// Placeholder bodies so the game links; the player owner replaces them with the behaviour.
#include "game/player/ik_controller.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/transform.hpp"

void IKController::Start() {}
void IKController::OnAnimatorIK(int /*layerIndex*/) {}

void IKController::RegisterType() {}
