#pragma once
// A deliberate fault for the layer check's own test: the level contract stands below the flow.
#include "game/flow/level_frame.hpp"
