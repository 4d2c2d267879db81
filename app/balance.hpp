#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/bot_skill.hpp"
#include "app/options.hpp"

namespace App {

/// Every game a balance plays: `tries` tries of each level number from `firstLevel` to
/// `lastLevel` for each skill. A job is one try, numbered skill by skill, then level by level;
/// try t plays with seed t + 1, so any job can be played anywhere and gives the same result.
struct BalancePlan {
  std::vector<BotSkill> skills;
  int tries = 0;
  int firstLevel = 0;
  int lastLevel = 20;

  int LevelCount() const { return lastLevel - firstLevel + 1; }
  int JobCount() const { return static_cast<int>(skills.size()) * LevelCount() * tries; }
  BotSkill SkillOf(int job) const {
    return skills[static_cast<size_t>(job / (LevelCount() * tries))];
  }
  int LevelOf(int job) const { return firstLevel + job / tries % LevelCount(); }
  uint64_t SeedOf(int job) const { return static_cast<uint64_t>(job % tries) + 1; }
};

/// How one try ended.
struct TryResult {
  enum Outcome : int32_t { Win = 0, LostToHits = 1, Fell = 2, TimedOut = 3 };
  int32_t outcome = TimedOut;
  int32_t stars = 0;
  double gameSeconds = 0;
};

/// The figures of one level number for one skill.
struct LevelFigures {
  int level = 0;
  int tries = 0;
  int wins = 0;
  double winRate = 0;
  double winRateLow = 0, winRateHigh = 0;  ///< Wilson 95 % interval
  double meanStars = 0;                    ///< over the wins
  double meanSeconds = 0;                  ///< game seconds, over the tries that ended
  int lostToHits = 0, fell = 0, timedOut = 0;
  std::array<int, 4> stars{};  ///< wins by stars earned, 0 to 3
};

struct SkillFigures {
  BotSkill skill = BotSkill::Expert;
  std::vector<LevelFigures> levels;
};

struct BalanceReport {
  std::string scene;
  BalancePlan plan;
  std::vector<SkillFigures> skills;
};

/// The plan `--balance N` stands for: every skill, or the one `--bot-skill` names.
BalancePlan PlanOf(const Options& options);
/// Plays job `job` of `plan` from an empty settings store, starting at its level number, until
/// that level ends or runs past `--level-time-limit`. False with `error` on a content problem.
bool PlayTry(const Options& options, const BalancePlan& plan, int job, TryResult& out,
             std::string& error);
/// The figures of `results`, one per job of `plan` in job order.
BalanceReport Summarise(const BalancePlan& plan, const std::string& scene,
                        const std::vector<TryResult>& results);
/// The report as JSON; the same results give the same bytes.
std::string BalanceJson(const BalanceReport& report);
/// Writes balance.json, balance.png and balance.html into `dir`; false with `error`.
bool WriteBalanceReport(const BalanceReport& report, const std::string& dir, std::string& error);
/// `--balance N` (with `--balance-shard` a slice of it) or `--balance-merge`: plays or merges,
/// prints the table and writes the report into `--balance-out` when given; the exit code.
int RunBalance(const Options& options);

}  // namespace App
