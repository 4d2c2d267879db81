/*
 * Grants a power-up through the level port when the pick-up on the same object arrives, and
 * switches its look for the flight. Awake subscribes to both signals of the Collectable:
 * OnInitCollect stops the billboard and shows the effect, OnCollected activates the power-up.
 * OnEnable undoes the visual changes when the object is used again.
 */
#include "game/collectables/collectable_powerup.hpp"

#include "engine/content/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/collectables/camera_facing_billboard.hpp"
#include "game/collectables/collectable.hpp"
#include "game/level/level_port.hpp"

void CollectablePowerup::OnInitCollect() {
  if (CameraFacingBillboard* billboard = cameraBillboard.Get()) {
    // Saved before it is cleared, so a billboard that was already off stays off after reuse.
    billboardWasActive = billboard->amActive;
    billboard->amActive = false;
  }
  if (Engine::GameObject* effect = collectEffect.Get()) effect->SetActive(true);
  collected = true;
}

void CollectablePowerup::OnCollected() {
  LevelPort::Of(GetWorld()).ActivatePowerUp(powerUp);
}

void CollectablePowerup::Awake() {
  if (Collectable* collectable = GetComponent<Collectable>()) {
    collectable->OnCollected.Add(this, &CollectablePowerup::OnCollected);
    collectable->OnInitCollect.Add(this, &CollectablePowerup::OnInitCollect);
  }
  cameraBillboard = GetComponentInChildren<CameraFacingBillboard>();
  if (Engine::GameObject* effect = collectEffect.Get()) effect->SetActive(false);
}

void CollectablePowerup::OnEnable() {
  // Taken from the pool again after a flight: the icon turns again and the effect is hidden,
  // as at creation.
  if (!collected) return;
  // Set only by OnInitCollect, so past this point billboardWasActive holds a saved value; an
  // enable with no flight before it returns above and leaves the billboard alone.
  collected = false;
  if (Engine::GameObject* effect = collectEffect.Get()) effect->SetActive(false);
  if (CameraFacingBillboard* billboard = cameraBillboard.Get())
    billboard->amActive = billboardWasActive;
}

void CollectablePowerup::RegisterType() {
  using Engine::Validation;
  Engine::Register<CollectablePowerup>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&CollectablePowerup::powerUp)
      .TK_FIELD(&CollectablePowerup::collectEffect)
      .Validate([](const CollectablePowerup& c, const Validation& v) {
        if (!c.GetGameObject().GetComponent<Collectable>())
          v.Error("", "needs a Collectable on the same object");
      });
}
