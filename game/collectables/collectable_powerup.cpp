// Placeholder bodies so the game links; the collectables owner replaces them with the behaviour.
#include "game/collectables/collectable_powerup.hpp"

#include "engine/core/game_object.hpp"
#include "game/collectables/camera_facing_billboard.hpp"

void CollectablePowerup::OnInitCollect() {}
void CollectablePowerup::OnCollected() {}

void CollectablePowerup::Awake() {}

void CollectablePowerup::RegisterType() {}
