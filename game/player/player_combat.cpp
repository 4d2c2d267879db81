/*
 * Each physics step runs one target scan, and the finder's report comes back through
 * OnTargetFound, which decides whether a new kick starts. Accepting a target sets the attack lock,
 * picks a kick with its sound, fires the animator and launches a delayed routine that hits the
 * target if it still stands; the controller is told last. The selected kick index and isFighting
 * link the two halves: reports write them, and the physics step reads them to choose which foot
 * shows its trail.
 */
#include "game/player/player_combat.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/content/field_ranges.hpp"
#include "engine/content/load_context.hpp"
#include "engine/content/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "game/destruction/destructible_entity.hpp"
#include "game/level/level_port.hpp"
#include "game/player/foot_hit_handler.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_power_up_speedup.hpp"
#include "game/player/player_powerup_tornado.hpp"
#include "game/player/ray_targeting.hpp"

namespace {
// A foot's collider is on while its clip curve is strictly above this.
constexpr float kFootCurveThreshold = 0.5f;
// The later kick: the sound after kSoundDelay, the forced hit kHitDelay after that.
constexpr float kSoundDelay = 0.1f;
constexpr float kHitDelay = 0.3f;
// Draws of the non-repeating kick before it takes the next index instead.
constexpr int kMaxKickDraws = 64;
// Positions of the sprint and crowd kicks on "Kick"; recorded so the trail shows on their foot,
// not on the foot of the random kick before them. `previousKick` stays the random kick's.
constexpr int kSprintKickIndex = 0;
constexpr int kCrowdKickIndex = 1;
}  // namespace

// Initialised at namespace scope, so StringToHash has to work without a world or an animator
// existing.
const int PlayerCombat::IsFighting = Engine::Animator::StringToHash("IsFighting");
const int PlayerCombat::Kick = Engine::Animator::StringToHash("Kick");
const int PlayerCombat::RightFootTrigger = Engine::Animator::StringToHash("right_foot_trigger");
const int PlayerCombat::LeftFootTrigger = Engine::Animator::StringToHash("left_foot_trigger");
const int PlayerCombat::Fight = Engine::Animator::StringToHash("Fight");

// A lastAttackTime in the future makes the difference negative, which also counts as locked.
bool PlayerCombat::DuringAttack() const {
  return GetWorld().Time().fixedTime() - lastAttackTime < preventOtherAttackDuration;
}
// True while the interval is still running, not once it has passed: with 0.6 s and an attack at
// 10.0 it holds until 10.6.
bool PlayerCombat::AttackIsOverdue() const {
  return GetWorld().Time().fixedTime() - lastAttackTime < attackOverDueDuration;
}

void PlayerCombat::OnTargetFound(bool found, Engine::Transform* target, Engine::Vec3 point,
                                 bool inCrowd) {
  // The lock comes before any write, so a report of nothing found during a kick leaves HasTarget
  // and isFighting as they were.
  if (DuringAttack()) return;
  PlayerController* controller = playerController.Get();
  if (!controller) return;
  // Written before the same-entity test below, so repeated reports of one target keep it set
  // without starting another kick.
  controller->HasTarget = found;
  if (found) {
    DestructibleEntity* entity =
        target ? target->GetGameObject().GetComponentInParent<DestructibleEntity>() : nullptr;
    // A gone entity reads as absent, so an absent one never follows a gone one either.
    if (entity == cachedTargetFound.Get()) return;
    cachedTargetFound = entity;
    bool sprinting = controller->IsSprinting();
    // A sprint kick pushes the reference time ahead and so doubles the lock: with 0.3 s at time
    // 10.0 it stores 10.3, and DuringAttack holds until 10.6 instead of 10.3.
    lastAttackTime =
        GetWorld().Time().fixedTime() + (sprinting ? preventOtherAttackDuration : 0.0f);
    StartFighting(sprinting, inCrowd);
    // Started after StartFighting, which has set the kickSound that the routine plays.
    StartRoutine(MakingSureLaterKick(Engine::Ref<DestructibleEntity>(entity)));
  } else if (isFighting) {
    // Tests the flag from the previous report, so the animator is told once when a fight ends and
    // not on each empty scan. That is why isFighting is assigned only at the end.
    StopFighting();
  }
  controller->OnTargetHandled(found, target, point);
  isFighting = found;
}

void PlayerCombat::FindTarget() {
  PlayerPowerupTornado* tornado = powerUpTornado.Get();
  if (tornado && tornado->IsActive()) return;
  if (!LevelPort::Of(GetWorld()).LevelActive()) return;
  if (RayTargeting* finder = targeting.Get()) finder->Trigger();
}

void PlayerCombat::StartFighting(bool afterSprint, bool inCrowd) {
  // Sprint wins over crowd when both hold.
  if (afterSprint)
    SetSprintKick();
  else if (inCrowd)
    SetCrowdKick();
  else
    RandomizeKick();
  // "Kick" is already written here, so the transition fired by "Fight" reads the new kick and not
  // the previous one.
  if (Engine::Animator* animator = playerController ? playerController->Animator() : nullptr)
    animator->SetTrigger(Fight);
}

void PlayerCombat::StopFighting() {
  if (Engine::Animator* animator = playerController ? playerController->Animator() : nullptr)
    animator->SetBool(IsFighting, false);
}

namespace {
// The "Kick" divisor; fewer than two kicks (rejected in content) divide by 1, not by 0.
float KickSpan(int totalKicks) {
  // Five kicks give 4, which spaces neighbouring indices 0.25 apart on "Kick".
  return static_cast<float>(std::max(totalKicks - 1, 1));
}
}  // namespace

void PlayerCombat::SetSprintKick() {
  if (Engine::Animator* animator = playerController ? playerController->Animator() : nullptr)
    animator->SetFloat(Kick, 0.0f);
  selectedAnimationIndex = kSprintKickIndex;
  kickSound = GameSound::FarKick;
}

// Uses the same index / span mapping as RandomizeKick, for index 1: five kicks give 0.25.
void PlayerCombat::SetCrowdKick() {
  if (Engine::Animator* animator = playerController ? playerController->Animator() : nullptr)
    animator->SetFloat(Kick, 1.0f / KickSpan(totalKicksAnimations));
  selectedAnimationIndex = kCrowdKickIndex;
  kickSound = GameSound::Tornado;
}

void PlayerCombat::RandomizeKick() {
  int choices = std::max(totalKicksAnimations, 1);
  Engine::Random& random = GetWorld().Random();
  int index = reservedAnimations;
  // With a single choice no different index exists, so the loop is skipped and the kick repeats.
  if (choices > 1) {
    // Bounded: after kMaxKickDraws equal draws the next index is taken.
    for (int draw = 0;; ++draw) {
      index = reservedAnimations + random.Range(0, choices);
      if (index != previousKick) break;
      if (draw + 1 >= kMaxKickDraws) {
        // Steps to the next index and wraps within the choices. With 1 reserved, five choices and
        // 3 drawn each time, 1 + (2 + 1) % 5 gives 4; from 5 it wraps to 1.
        index = reservedAnimations + (index - reservedAnimations + 1) % choices;
        break;
      }
    }
  }
  selectedAnimationIndex = index;
  previousKick = index;
  if (Engine::Animator* animator = playerController ? playerController->Animator() : nullptr)
    animator->SetFloat(Kick, static_cast<float>(index) / KickSpan(totalKicksAnimations));
  kickSound = GameSound::Kick;
}

Engine::Routine PlayerCombat::MakingSureLaterKick(Engine::Ref<DestructibleEntity> target) {
  co_await Engine::WaitSeconds(kSoundDelay);
  // Read after the wait, not when the routine starts, so a lock shorter than kSoundDelay would let
  // a newer kick replace this sound.
  if (kickSound) LevelPort::Of(GetWorld()).PlaySound(*kickSound);
  co_await Engine::WaitSeconds(kHitDelay);
  // The target can vanish during the two waits, so the reference is resolved only now; Destroyed
  // covers one that still exists but is already broken.
  if (DestructibleEntity* entity = target.Get(); entity && !entity->Destroyed())
    entity->ExecuteInitialHit(entity->GetTransform().Position());
}

// Index 0 is also the sprint kick, so its trail shows on the left foot; the crowd kick, index 1,
// shows on the right.
bool PlayerCombat::IsLeft(int animationIndex) {
  return animationIndex == 0 || animationIndex == 3;
}

DestructibleEntity* PlayerCombat::CachedTargetFound() const {
  return cachedTargetFound.Get();
}

// The tornado and the speed-up are optional: a missing one reads as inactive in FindTarget and
// Update.
void PlayerCombat::Awake() {
  playerController = GetComponent<PlayerController>();
  powerUpTornado = GetComponentInChildren<PlayerPowerupTornado>();
  powerUpSpeedup = GetComponentInChildren<PlayerPowerUpSpeedup>();
}

// Subscribes once, to the finder set at this moment. One assigned later would still be triggered
// by FindTarget, but its reports would not arrive here.
void PlayerCombat::Start() {
  RayTargeting* finder = targeting.Get();
  if (!finder) return;
  // A listener holding only `this` stays within the function's inline storage: the finder
  // copies its listeners at every report, once per physics step.
  finder->OnTargetFound.Add(Engine::Delegate<bool, Engine::Transform*, Engine::Vec3, bool>::From(
      [this](bool found, Engine::Transform* target, Engine::Vec3 point, bool inCrowd) {
        OnTargetFound(found, target, point, inCrowd);
      },
      this, this));
}

void PlayerCombat::FixedUpdate() {
  // Scans first, so a kick accepted during the scan already decides the trails of this step.
  FindTarget();
  Engine::Animator* animator = playerController ? playerController->Animator() : nullptr;
  bool leftKick = IsLeft(selectedAnimationIndex);
  if (FootHitHandler* right = rightFootTrigger.Get()) {
    // Colliders follow the clip curve alone, whatever isFighting says, while the trail follows the
    // selected kick. Without an animator the collider stays off.
    bool on = animator && animator->GetFloat(RightFootTrigger) > kFootCurveThreshold;
    right->SetActive(on, isFighting && !leftKick);
  }
  if (FootHitHandler* left = leftFootTrigger.Get()) {
    bool on = animator && animator->GetFloat(LeftFootTrigger) > kFootCurveThreshold;
    left->SetActive(on, isFighting && leftKick);
  }
}

void PlayerCombat::Update() {
  Engine::Animator* animator = playerController ? playerController->Animator() : nullptr;
  if (!animator) return;
  PlayerPowerUpSpeedup* speedup = powerUpSpeedup.Get();
  // Written every frame, so the speed returns to 1 by itself when the speed-up ends, and a value
  // set elsewhere does not last.
  animator->speed = speedup && speedup->IsActive() ? speedup->speedMultiplication : 1.0f;
}

void PlayerCombat::RegisterType() {
  Engine::Register<PlayerCombat>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&PlayerCombat::targeting)
      .TK_FIELD(&PlayerCombat::rightFootTrigger)
      .TK_FIELD(&PlayerCombat::leftFootTrigger)
      .TK_FIELD(&PlayerCombat::totalKicksAnimations)
      .TK_FIELD(&PlayerCombat::reservedAnimations)
      .TK_FIELD(&PlayerCombat::preventOtherAttackDuration)
      .Range(Engine::Ranges::kDuration)
      .TK_FIELD(&PlayerCombat::attackOverDueDuration)
      .Range(Engine::Ranges::kDuration)
      .TK_FIELD(&PlayerCombat::isFighting)
      .Method("FindTarget", &PlayerCombat::FindTarget)
      .Method("StopFighting", &PlayerCombat::StopFighting)
      .Validate([](const PlayerCombat& c, const Engine::Validation& v) {
        // A single kick would leave RandomizeKick nothing to alternate with.
        if (c.totalKicksAnimations < 2)
          v.Error("totalKicksAnimations",
                  "must be at least 2 (got " + std::to_string(c.totalKicksAnimations) + ")");
      });
}
