/*
 * Shows and hides the tornado by switching an animator flag, a trigger collider and a scale tween
 * together. The collider changes at once in both directions, while the graphics take half a second
 * to grow or shrink. Growing and shrinking share one tween handle, so each stops whatever is
 * running before it starts its own.
 */
#include "game/player/player_powerup_tornado.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider.hpp"
#include "engine/tween/tweens.hpp"
#include "game/player/player_controller.hpp"

namespace {
constexpr float kScaleSeconds = 0.5f;
}  // namespace

const int PlayerPowerupTornado::PowerUpTornado = Engine::Animator::StringToHash("PowerUpTornado");

void PlayerPowerupTornado::Awake() {
  player = GetComponentInParent<PlayerController>();
  if (Engine::Transform* visuals = visualsHolder.Get()) {
    // Hidden at scale 0 is also how a finished shrink leaves the graphics, so the first activation
    // starts like later ones.
    visuals->GetGameObject().SetActive(false);
    visuals->SetLocalScale(Engine::Vec3(0));
  }
  if (Engine::Collider* trigger = triggerColliderHolder.Get()) trigger->SetEnabled(false);
}

void PlayerPowerupTornado::Activate() {
  PlayerPowerUp::Activate();
  PlayerController* controller = player.Get();
  // A missing player or animator skips only its own step; the graphics and trigger still switch.
  if (Engine::Animator* animator = controller ? controller->Animator() : nullptr)
    animator->SetBool(PowerUpTornado, true);
  if (controller) controller->HasTarget = false;
  // A shrink still running must not hide the graphics once they grow again.
  scaleTween.Kill();
  if (Engine::Transform* visuals = visualsHolder.Get()) visuals->GetGameObject().SetActive(true);
  if (Engine::Collider* trigger = triggerColliderHolder.Get()) trigger->SetEnabled(true);
  if (Engine::Transform* visuals = visualsHolder.Get())
    scaleTween = Engine::TweenScale(*visuals, 1.0f, kScaleSeconds, this);
}

void PlayerPowerupTornado::Deactivate() {
  PlayerPowerUp::Deactivate();
  PlayerController* controller = player.Get();
  if (Engine::Animator* animator = controller ? controller->Animator() : nullptr)
    animator->SetBool(PowerUpTornado, false);
  if (Engine::Collider* trigger = triggerColliderHolder.Get()) trigger->SetEnabled(false);
  // Stops a grow still running, which would otherwise work against the shrink on the same scale.
  scaleTween.Kill();
  if (Engine::Transform* visuals = visualsHolder.Get()) {
    // The callback runs half a second later, so it captures a `Ref` and checks it again instead of
    // keeping a raw pointer to a transform that may be gone.
    Engine::Ref<Engine::Transform> held = visuals;
    scaleTween = Engine::TweenScale(*visuals, 0.0f, kScaleSeconds, this).OnComplete([held] {
      if (Engine::Transform* t = held.Get()) t->GetGameObject().SetActive(false);
    });
  }
}

void PlayerPowerupTornado::RegisterType() {
  Engine::Register<PlayerPowerupTornado>::Component()
      .Base<PlayerPowerUp>()
      .TK_FIELD(&PlayerPowerupTornado::visualsHolder)
      .TK_FIELD(&PlayerPowerupTornado::triggerColliderHolder);
}
