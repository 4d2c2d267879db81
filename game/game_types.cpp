#include "game/game_types.hpp"

void RegisterGameTypes() {}
