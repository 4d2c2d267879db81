/*
 * Connects the player's components by forwarding joystick input, accepted targets and landed kicks
 * to the movement, level, effects and haptics. Awake fills the references that the other methods
 * use, and each use tolerates a missing one, so a partly equipped player still runs. The speed
 * lines have no state of their own here: steering sets them from the sprint test, while stopping
 * and resetting switch them off.
 */
#include "game/player/player_controller.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/haptics.hpp"
#include "game/enemies/enemy_controller.hpp"
#include "game/level/level_port.hpp"
#include "game/player/player_combat.hpp"
#include "game/player/player_health.hpp"
#include "game/player/player_move.hpp"

namespace {
// The player starts every level with this many hit points.
constexpr int kInitialHealth = 3;
}  // namespace

Engine::Rigidbody* PlayerController::Rb() const {
  return rb.Get();
}
Engine::Animator* PlayerController::Animator() const {
  return animator.Get();
}
::PlayerMove* PlayerController::PlayerMove() const {
  return playerMove.Get();
}
// Without a movement this reads as not sprinting, so combat then picks a crowd or random kick.
bool PlayerController::IsSprinting() const {
  ::PlayerMove* move = playerMove.Get();
  return move && move->IsSprinting();
}
// Zero without a movement, so callers can't rely on a usable direction.
Engine::Vec3 PlayerController::FacingDirection() const {
  ::PlayerMove* move = playerMove.Get();
  return move ? move->FacingDirection() : Engine::Vec3(0);
}

void PlayerController::ReInit() {
  if (Engine::Transform* hit = hitParticlesHolder.Get()) hit->GetGameObject().SetActive(false);
  if (speedyEmission.IsValid()) speedyEmission.SetEnabled(false);
  if (Engine::Animator* a = animator.Get()) a->SetTrigger("Reset");
  // Clears the flag directly, so StopFighting does not run and its animator flag is not touched
  // here.
  if (PlayerCombat* combat = playerCombat.Get()) combat->isFighting = false;
  if (::PlayerMove* move = playerMove.Get()) move->ReInit();
  if (PlayerHealth* health = playerHealth.Get()) health->ReInit(kInitialHealth);
}

void PlayerController::OnAxisValue(Engine::Vec2 axisValue) {
  if (!LevelPort::Of(GetWorld()).LevelActive()) return;
  if (::PlayerMove* move = playerMove.Get()) move->OnAxisMove(axisValue);
  // Asked after OnAxisMove, so the lines reflect the movement's state once this frame's input is
  // applied.
  if (speedyEmission.IsValid()) speedyEmission.SetEnabled(IsSprinting());
}

void PlayerController::StopMoving() {
  if (::PlayerMove* move = playerMove.Get()) {
    move->currentSpeedTarget = 0;
    move->isMoving = false;
  }
  // Switched off outright, without asking IsSprinting.
  if (speedyEmission.IsValid()) speedyEmission.SetEnabled(false);
}

void PlayerController::OnTargetHandled(bool found, Engine::Transform* target, Engine::Vec3 point) {
  if (!found) return;
  // The charge needs only the point, so it starts even when target is null; the boss check below
  // needs the object.
  if (::PlayerMove* move = playerMove.Get()) move->OnTargetFound(point);
  if (!target) return;
  // Searches upwards because the ray may have struck a child of the enemy, such as a body part.
  EnemyController* enemy = target->GetGameObject().GetComponentInParent<EnemyController>();
  if (enemy && enemy->IsBoss()) LevelPort::Of(GetWorld()).BossStartHit();
}

void PlayerController::OnHitAtPosition(Engine::Vec3 position) {
  if (Engine::Transform* hit = hitParticlesHolder.Get()) {
    // Deactivated first so that activating it again restarts an effect still showing from an
    // earlier kick; the move happens while it is hidden.
    hit->GetGameObject().SetActive(false);
    hit->SetPosition(position + 0.5f * Engine::Normalize(FacingDirection()));
    hit->GetGameObject().SetActive(true);
  }
  // Outside the holder test, so the haptic plays even without a hit effect.
  GetWorld().Get<Engine::Haptics>().Impact(Engine::HapticImpact::Medium);
}

void PlayerController::Awake() {
  rb = GetComponent<Engine::Rigidbody>();
  animator = GetComponentInChildren<Engine::Animator>();
  playerMove = GetComponent<::PlayerMove>();
  playerCombat = GetComponent<PlayerCombat>();
  playerHealth = GetComponent<PlayerHealth>();
  // If the holder or its particle system is missing, speedyEmission stays unset, which is why its
  // uses test IsValid first.
  if (Engine::Transform* holder = speedyParticlesHolder.Get()) {
    if (auto* particles = holder->GetGameObject().GetComponentInChildren<Engine::ParticleSystem>())
      speedyEmission = particles->EmissionSwitch();
  }
}

void PlayerController::RegisterType() {
  Engine::Register<PlayerController>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&PlayerController::hitParticlesHolder)
      .TK_FIELD(&PlayerController::speedyParticlesHolder)
      .TK_FIELD(&PlayerController::HasTarget)
      .Method("ReInit", &PlayerController::ReInit)
      .Method("OnAxisValue", &PlayerController::OnAxisValue)
      .Method("StopMoving", &PlayerController::StopMoving)
      .Method("OnHitAtPosition", &PlayerController::OnHitAtPosition);
}
