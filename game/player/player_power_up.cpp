/*
 * Turns a stream of time-left values into activate and deactivate calls, with one stored flag
 * deciding which values count as a change.
 */
#include "game/player/player_power_up.hpp"

#include "engine/content/registration.hpp"

void PlayerPowerUp::OnTimeLeftChanged(float value) {
  // Values 3, 2, 0 activate once and deactivate once.
  if (value > 0 && !isActive)
    Activate();
  else if (value <= 0 && isActive)
    Deactivate();
}

void PlayerPowerUp::Activate() {
  isActive = true;
}

void PlayerPowerUp::Deactivate() {
  isActive = false;
}

void PlayerPowerUp::RegisterType() {
  Engine::Register<PlayerPowerUp>::Component().Base<Engine::Behaviour>().Method(
      "OnTimeLeftChanged", &PlayerPowerUp::OnTimeLeftChanged);
}
