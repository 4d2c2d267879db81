/*
 * Compares the player's health and height with the last seen state each frame and answers changes
 * with heart colours, an edge flash and sounds. The stored values shown and falling make each
 * change count once.
 */
#include "game/presentation/health_display.hpp"

#include "engine/content/registration.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "game/sound/sound_manager.hpp"

void HealthDisplay::LateUpdate() {
  const PlayerHealth* player = health.Get();
  if (!player) return;
  FollowFall(player->GetTransform().Position().y);
  int now = player->Health();
  if (now == shown) return;
  // A gain, or a change from 0, redraws the hearts without the hit effect.
  if (shown > 0 && now < shown) FeelHit();
  shown = now;
  ShowHearts(now);
}

void HealthDisplay::FollowFall(float height) {
  if (height >= fallHeight) {
    // Back above the height, the next fall sounds again.
    falling = false;
    return;
  }
  if (falling) return;
  falling = true;
  SoundManager::PlayFallSound();
}

void HealthDisplay::ShowHearts(int left) {
  // With 2 left of 3 hearts, indexes 0 and 1 are full and 2 is lost.
  for (size_t i = 0; i < hearts.size(); ++i)
    if (Engine::Text* heart = hearts[i].Get())
      heart->color = static_cast<int>(i) < left ? fullColor : lostColor;
}

void HealthDisplay::FeelHit() {
  SoundManager::PlayHitSound();
  Engine::CanvasGroup* group = edgeFlash.Get();
  if (!group) return;
  // A second hit during a fade ends that fade and starts again from full alpha.
  flashSeq.Kill();
  group->alpha = 1;
  flashSeq = Engine::MakeSequence(*this);
  flashSeq.Insert(0, Engine::TweenAlpha(*group, 0.0f, kFlashSeconds, this));
}

void HealthDisplay::RegisterType() {
  Engine::Register<HealthDisplay>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&HealthDisplay::health)
      .TK_FIELD(&HealthDisplay::hearts)
      .TK_FIELD(&HealthDisplay::edgeFlash)
      .TK_FIELD(&HealthDisplay::fullColor)
      .TK_FIELD(&HealthDisplay::lostColor)
      .TK_FIELD(&HealthDisplay::fallHeight)
      .Validate([](const HealthDisplay& d, const Engine::Validation& v) {
        if (!d.health) v.Error("health", "is required");
      });
}
