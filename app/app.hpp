#pragma once
#include "app/options.hpp"

namespace App {

/// Runs what the options ask for; returns the process exit code.
int Run(const Options& options);
/// Without a window: the demo (later the game) for `--frames` frames of 1/60 s.
int RunHeadless(const Options& options);
/// In a window until quit (or `--frames`), with `--screenshot` support.
int RunWindowed(const Options& options);
/// `--validate`: loads every scene, template and asset and prints each problem.
int RunValidate(const Options& options);

}  // namespace App
