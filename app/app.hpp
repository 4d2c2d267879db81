#pragma once
#include <functional>
#include <string>

#include "app/options.hpp"

namespace App {

/// Runs what the options ask for; returns the process exit code. Never ends on an uncaught
/// exception: what escapes is reported as "tumblekick: <what failed>: <message>" and the
/// code is non-zero.
int Run(const Options& options);
/// `run`'s result, or, when it throws, that report on stderr and 2.
int Guarded(const std::string& what, const std::function<int()>& run);
/// Without a window: the demo (later the game) for `--frames` frames of 1/60 s.
int RunHeadless(const Options& options);
/// In a window until quit (or `--frames`), with `--screenshot` support.
int RunWindowed(const Options& options);
/// `--validate`: loads every scene, template and asset and prints each problem.
int RunValidate(const Options& options);

}  // namespace App
