#pragma once
// A deliberate fault for the layer check's own test: the engine may not see the game.
#include "game/game_types.hpp"
