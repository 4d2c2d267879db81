/*
 * Logs each impact and, once a controller is open, also plays it as a rumble.
 */
#include "engine/platform/haptics.hpp"

#include <SDL.h>

#include <algorithm>

namespace Engine {

Haptics::~Haptics() {
  if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
}

void Haptics::Impact(HapticImpact impact) {
  // Recorded before the controller check, so Count works without a device.
  impacts_.push_back(impact);
  if (!controller_) return;
  Uint16 strength = impact == HapticImpact::Heavy    ? 0xC000
                    : impact == HapticImpact::Medium ? 0x7000
                                                     : 0x3000;
  Uint32 ms = impact == HapticImpact::Heavy ? 120 : 60;
  SDL_GameControllerRumble(static_cast<SDL_GameController*>(controller_), strength, strength, ms);
}

int Haptics::Count(HapticImpact impact) const {
  return static_cast<int>(std::count(impacts_.begin(), impacts_.end(), impact));
}

void Haptics::UseGameControllers() {
  // Keeps the controller already open; opening another would lose the handle the destructor
  // closes.
  if (controller_) return;
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    return;
  // Indices cover plain joysticks too, which are skipped. A controller that fails to open gives
  // way to the next.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
      controller_ = c;
      return;
    }
  }
}

}  // namespace Engine
