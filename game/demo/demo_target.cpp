/*
 * Detects the body's arrival, by distance in Update or by trigger contact, and turns it into one
 * step of level progress. Both paths end in Hit, where done_ lets a target count once until
 * ResetTarget clears it. The scale saved in Awake is what ResetTarget restores after the shrink.
 */
#include "game/demo/demo_target.hpp"

#include "engine/content/registration.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/tween/tweens.hpp"
#include "framework/ui_manager/modules/slider_handler.hpp"
#include "framework/utilities/simple_camera_shake.hpp"
#include "game/demo/demo_level.hpp"
#include "game/flow/game_manager.hpp"
#include "game/sound/sound_manager.hpp"

using Orvessa::Internal::UIManager::Modules::ScreenInGameProgressBar::SliderHandler;
using Orvessa::Internal::Utilities::SimpleCameraShake;

void DemoTarget::Awake() {
  scale_ = (visual ? *visual : GetTransform()).LocalScale();
}

void DemoTarget::Update() {
  if (done_ || !body || !(reach > 0) || !GameManager::CurrentStateEquals(1)) return;
  Engine::Vec3 d = body->Position() - GetTransform().Position();
  // Height is ignored, and squares are compared to avoid a root: with reach 2, an offset of (1, 5,
  // 1) gives 2 <= 4 and hits.
  if (d.x * d.x + d.z * d.z <= reach * reach) Hit();
}

void DemoTarget::OnTriggerEnter(Engine::Collider& other) {
  if (done_ || !body || !GameManager::CurrentStateEquals(1)) return;
  const Engine::Transform& toucher = other.GetTransform();
  // The collider may sit on a child of the body.
  if (&toucher == body.Get() || toucher.IsChildOf(*body)) Hit();
}

void DemoTarget::Hit() {
  if (done_) return;
  // Set before the calls below, so Done() is already true when the level is told.
  done_ = true;
  SoundManager::PlayKickSound();
  SoundManager::PlayCoinCollect();
  SimpleCameraShake::Instance().Shake();
  if (burst) {
    // Switching off first restarts a burst that is still active.
    burst->SetActive(false);
    burst->SetActive(true);
  }
  Engine::Transform& shape = visual ? *visual : GetTransform();
  shrink_.Kill();
  shrink_ = Engine::TweenScale(shape, 0.0f, 0.35f, this).SetEase(Engine::Ease::InCubic);
  SliderHandler::Instance().AddProgress(true);
  if (level) level->OnTargetDone();
}

void DemoTarget::ResetTarget() {
  done_ = false;
  // A shrink still running would overwrite the restored scale.
  shrink_.Kill();
  (visual ? *visual : GetTransform()).SetLocalScale(scale_);
  if (burst) burst->SetActive(false);
}

void DemoTarget::RegisterType() {
  using Engine::Register;
  Register<DemoTarget>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&DemoTarget::body)
      .TK_FIELD(&DemoTarget::level)
      .TK_FIELD(&DemoTarget::reach)
      .TK_FIELD(&DemoTarget::burst)
      .TK_FIELD(&DemoTarget::visual)
      .Method("Hit", &DemoTarget::Hit)
      .Method("ResetTarget", &DemoTarget::ResetTarget)
      .Validate([](const DemoTarget& t, const Engine::Validation& v) {
        if (!t.body) v.Error("body", "is required");
        if (!t.level) v.Error("level", "is required");
        if (t.reach < 0) v.Error("reach", "must not be negative");
      });
}
