#pragma once
// Allowed: the game stands on the engine.
#include "engine/core/world.hpp"
