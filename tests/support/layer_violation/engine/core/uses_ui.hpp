#pragma once
// A deliberate fault for the layer check's own test: the engine's core stands on no other module.
#include "engine/ui/button.hpp"
