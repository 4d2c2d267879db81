/*
 * Forwards to the static RegisterType of the four collectable types; a new type must be added here
 * before content can name it.
 */
#include "game/collectables/collectables_types.hpp"

#include "game/collectables/camera_facing_billboard.hpp"
#include "game/collectables/collectable.hpp"
#include "game/collectables/collectable_coin.hpp"
#include "game/collectables/collectable_powerup.hpp"

void RegisterCollectableTypes() {
  Collectable::RegisterType();
  CollectableCoin::RegisterType();
  CollectablePowerup::RegisterType();
  CameraFacingBillboard::RegisterType();
}
