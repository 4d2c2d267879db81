#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/options.hpp"

namespace App {

/// What the bot achieved over fresh runs of the game.
struct BalanceResult {
  struct LevelStats {
    int number = 0;
    int attempts = 0;  ///< Runs that played this level number to an end (or a timeout).
    int wins = 0;
    double WinRate() const { return attempts ? static_cast<double>(wins) / attempts : 0; }
  };
  std::string scene;
  int runs = 0;
  int maxLevels = 20;
  std::vector<LevelStats> levels;       ///< By level number, from 0.
  std::array<int, 4> starsHistogram{};  ///< Won levels by stars earned, 0 to 3.
  double meanLevelSeconds = 0;          ///< Over every level that ended.
  int levelsEnded = 0;
  int timeouts = 0;
};

/// Plays `runs` runs with seeds 1..runs, each from an empty settings store, the bot playing
/// until its first loss or `maxLevels` levels. False with `error` on a content problem.
bool PlayBalance(const Options& options, int runs, int maxLevels, BalanceResult& out,
                 std::string& error);
/// The result as JSON.
std::string BalanceJson(const BalanceResult& result);
/// A chart as RGBA rows from the top: win rate per level number (left), stars (right).
std::vector<uint8_t> BalanceChart(const BalanceResult& result, int& width, int& height);
/// `--balance N`: plays, prints the table and writes balance.json and balance.png into
/// `--balance-out` when given; returns the exit code.
int RunBalance(const Options& options);

}  // namespace App
