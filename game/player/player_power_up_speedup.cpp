/*
 * Adds component lookups and a debug line to the base power-up, which keeps the active flag. The
 * boost itself is applied by PlayerMove, which checks IsActive and multiplies its step distance by
 * speedMultiplication.
 */
#include "game/player/player_power_up_speedup.hpp"

#include "engine/content/field_ranges.hpp"
#include "engine/content/registration.hpp"
#include "engine/core/world.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_move.hpp"

void PlayerPowerUpSpeedup::Awake() {
  playerMove = GetComponent<PlayerMove>();
  playerController = GetComponent<PlayerController>();
}

void PlayerPowerUpSpeedup::Activate() {
  // Sets the flag that IsActive returns.
  PlayerPowerUp::Activate();
  GetWorld().Log().Debug("activate ass");
}

void PlayerPowerUpSpeedup::Deactivate() {
  PlayerPowerUp::Deactivate();
}

void PlayerPowerUpSpeedup::RegisterType() {
  Engine::Register<PlayerPowerUpSpeedup>::Component()
      .Base<PlayerPowerUp>()
      .TK_FIELD(&PlayerPowerUpSpeedup::speedMultiplication)
      .Range(Engine::Ranges::kScale);
}
