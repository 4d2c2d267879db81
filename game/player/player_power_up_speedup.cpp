// Placeholder bodies so the game links; the player owner replaces them with the behaviour.
#include "game/player/player_power_up_speedup.hpp"

#include "game/player/player_controller.hpp"
#include "game/player/player_move.hpp"

void PlayerPowerUpSpeedup::Awake() {}
void PlayerPowerUpSpeedup::Activate() {}
void PlayerPowerUpSpeedup::Deactivate() {}

void PlayerPowerUpSpeedup::RegisterType() {}
