// Placeholder bodies so the game links; the player owner replaces them with the behaviour.
#include "game/player/player_power_up.hpp"

void PlayerPowerUp::OnTimeLeftChanged(float /*value*/) {}
void PlayerPowerUp::Activate() {}
void PlayerPowerUp::Deactivate() {}

void PlayerPowerUp::RegisterType() {}
