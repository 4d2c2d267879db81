#pragma once
// Allowed: the flow stands on the level contract.
#include "game/level/level_port.hpp"
