#pragma once
// Allowed: the UI stands on the core through the modules it declares.
#include "engine/core/world.hpp"
