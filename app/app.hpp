#pragma once
#include "app/options.hpp"

namespace App {

/// Runs the game (for now the engine demo) with the given options; returns the exit code.
int Run(const Options& options);

}  // namespace App
