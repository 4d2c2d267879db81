/*
 * Counts the player's hit points down and shows each loss as a pulse on the character's material.
 * One sequence handle carries whichever pulse is running, so it is killed before another starts
 * and on reset.
 */
#include "game/player/player_health.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/material.hpp"
#include "engine/render/material_tweens.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/skinned_mesh_renderer.hpp"
#include "engine/tween/tweens.hpp"
#include "game/level/level_port.hpp"

namespace {
// The material float that brightens the character.
constexpr const char* kHitProperty = "Hit";
constexpr float kFlashSeconds = 0.2f;
constexpr float kHitFlash = 1.0f;
constexpr int kHitFlashLoops = 4;
constexpr float kDeathFlash = 0.7f;
}  // namespace

void PlayerHealth::ReInit(int initialHealth) {
  health = initialHealth;
  // Killed before the property is cleared, otherwise a running pulse would write over the 0.
  materialSeq.Kill();
  if (Engine::Renderer* renderer = meshRenderer.Get())
    renderer->GetMaterial().SetFloat(kHitProperty, 0);
}

void PlayerHealth::OnHit() {
  if (!LevelPort::Of(GetWorld()).LevelActive()) return;
  // Already dead: the loss is under way and the death pulse keeps running.
  if (health <= 0) return;
  // Counted before the renderer is looked up, so a character without one still loses health and
  // dies. From 3, the third hit reaches 0.
  --health;
  bool dead = health == 0;
  if (dead) Die();
  materialSeq.Kill();
  Engine::Renderer* renderer = meshRenderer.Get();
  if (!renderer) return;
  materialSeq = Engine::MakeSequence(*this);
  materialSeq.Insert(
      0, Engine::TweenMaterialFloat(*renderer, kHitProperty, dead ? kDeathFlash : kHitFlash,
                                    kFlashSeconds, this));
  // Four loops of 0.2 s last 0.8 s, and an even yo-yo count ends where it began. The death pulse
  // runs on until ReInit kills it.
  materialSeq.SetLoops(dead ? Engine::kEndlessLoops : kHitFlashLoops, Engine::LoopType::Yoyo);
}

// Changes no health and does not test whether the level is active; OnHit does both before calling.
void PlayerHealth::Die() {
  if (Engine::Animator* a = animator.Get()) a->SetTrigger("Die");
  LevelPort::Of(GetWorld()).PlayerDied();
}

void PlayerHealth::Awake() {
  animator = GetComponentInChildren<Engine::Animator>();
  meshRenderer = GetComponentInChildren<Engine::SkinnedMeshRenderer>();
}

void PlayerHealth::RegisterType() {
  Engine::Register<PlayerHealth>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&PlayerHealth::health)
      .Method("ReInit", &PlayerHealth::ReInit)
      .Method("OnHit", &PlayerHealth::OnHit)
      .Method("Die", &PlayerHealth::Die);
}
