// Placeholder bodies so the game links; the player owner replaces them with the behaviour.
#include "game/player/player_combat.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/transform.hpp"
#include "game/destruction/destructible_entity.hpp"
#include "game/player/foot_hit_handler.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_power_up_speedup.hpp"
#include "game/player/player_powerup_tornado.hpp"
#include "game/player/ray_targeting.hpp"

const int PlayerCombat::IsFighting = Engine::Animator::StringToHash("IsFighting");
const int PlayerCombat::Kick = Engine::Animator::StringToHash("Kick");
const int PlayerCombat::RightFootTrigger = Engine::Animator::StringToHash("right_foot_trigger");
const int PlayerCombat::LeftFootTrigger = Engine::Animator::StringToHash("left_foot_trigger");
const int PlayerCombat::Fight = Engine::Animator::StringToHash("Fight");

bool PlayerCombat::DuringAttack() const {
  return false;
}
bool PlayerCombat::AttackIsOverdue() const {
  return false;
}

void PlayerCombat::OnTargetFound(bool /*found*/, Engine::Transform* /*target*/,
                                 Engine::Vec3 /*point*/, bool /*inCrowd*/) {}
void PlayerCombat::FindTarget() {}
void PlayerCombat::StartFighting(bool /*afterSprint*/, bool /*inCrowd*/) {}
void PlayerCombat::StopFighting() {}
void PlayerCombat::SetSprintKick() {}
void PlayerCombat::SetCrowdKick() {}
void PlayerCombat::RandomizeKick() {}
Engine::Routine PlayerCombat::MakingSureLaterKick(Engine::Ref<DestructibleEntity> /*target*/) {
  co_return;
}
bool PlayerCombat::IsLeft(int /*animationIndex*/) {
  return false;
}

DestructibleEntity* PlayerCombat::CachedTargetFound() const {
  return cachedTargetFound.Get();
}

void PlayerCombat::Awake() {}
void PlayerCombat::Start() {}
void PlayerCombat::FixedUpdate() {}
void PlayerCombat::Update() {}

void PlayerCombat::RegisterType() {}
