#pragma once
#include <string>

#include "app/options.hpp"

namespace CLI {
class App;
}

namespace App {

/// Adds the flags of headless play to `cli`: level choice, bot, level count, record and
/// replay, report, balance, scene. Their values land in `options`.
void AddPlayFlags(CLI::App& cli, Options& options);

}  // namespace App
