/*
 * Measures how well the bot does on each level number by playing many seeded games. RunBalance is
 * the entry: it either merges stored shards into a report, or plans the jobs, passes them to
 * PlayJobs and turns the results into figures. A job number alone fixes skill, level and seed, and
 * Summarise finds each group by its offset, so results must stay in job order. PlayTry plays one
 * job in its own scratch folder and reduces the session to a TryResult. A full report is printed
 * and, when a folder is given, written out; a shard run stores its results and prints no table.
 */
#include "app/balance.hpp"

#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/balance_chart.hpp"
#include "app/balance_scratch.hpp"
#include "app/balance_shards.hpp"
#include "app/balance_workers.hpp"
#include "app/level_report.hpp"
#include "app/play_session.hpp"
#include "app/services.hpp"
#include "engine/platform/atomic_file.hpp"

namespace App {

namespace {

/// A level that never starts (a broken scene) must not hang a worker: this many frames past
/// the time limit and the try is given up.
constexpr int kFramesPerSecond = 60;
// 600 frames are ten seconds at 60 a second.
constexpr int kStartFrames = 600;

// A loss with any cause other than "hits" counts as a fall. ResultOf passes only entries with
// "win" or "lose", so the last line is a fallback.
TryResult::Outcome OutcomeOf(const LevelEntry& e) {
  if (e.result == "win") return TryResult::Win;
  if (e.result == "lose") return e.lossCause == "hits" ? TryResult::LostToHits : TryResult::Fell;
  return TryResult::TimedOut;
}

/// How the try's level ended; a time-out when it had not when the session stopped.
TryResult ResultOf(const LevelTracker& tracker, Engine::World& world) {
  // The first entry with a win or a loss decides, and later ones are ignored. Stars count for a
  // win only, and a win without a star figure gives 0.
  for (const LevelEntry& e : tracker.Levels())
    if (e.result == "win" || e.result == "lose")
      return {OutcomeOf(e), e.result == "win" ? e.stars.value_or(0) : 0, e.gameSeconds};
  // Reads the clock from the living world, so PlayTry must call this before its inner block
  // closes.
  if (tracker.InLevel()) return {TryResult::TimedOut, 0, tracker.CurrentLevelSeconds(world)};
  // Neither ended nor running: the last entry's time, or 0 when no level was ever entered in the
  // list.
  double seconds = tracker.Levels().empty() ? 0 : tracker.Levels().back().gameSeconds;
  return {TryResult::TimedOut, 0, seconds};
}

/// Wilson's interval: unlike p ± 1.96·σ it stays inside 0..1 and means something at 0 or N
/// wins of N.
void WinInterval(int wins, int tries, double& low, double& high) {
  // Without tries nothing is known, so the interval is the whole range; this also avoids dividing
  // by zero.
  if (tries == 0) {
    low = 0, high = 1;
    return;
  }
  // For 8 wins of 10, p is 0.8, the centre is about 0.717 and the half width about 0.227, which
  // gives 0.49 to 0.94. The centre lies nearer 0.5 than p does.
  const double z = 1.96, n = tries, p = wins / n, z2 = z * z;
  double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  double half = z * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
  // At 0 wins centre and half are equal in theory, so rounding could leave a tiny negative number;
  // the same holds at the upper end.
  low = std::max(0.0, centre - half);
  high = std::min(1.0, centre + half);
}

// `tries` points at `count` results in a row, all of one skill and one level number.
LevelFigures FiguresOf(int level, const TryResult* tries, int count) {
  LevelFigures f;
  f.level = level;
  f.tries = count;
  double stars = 0, seconds = 0;
  int ended = 0;
  for (int i = 0; i < count; ++i) {
    const TryResult& t = tries[i];
    // Each comparison adds 0 or 1, so a try raises just the counter that matches its outcome.
    f.wins += t.outcome == TryResult::Win;
    f.lostToHits += t.outcome == TryResult::LostToHits;
    f.fell += t.outcome == TryResult::Fell;
    f.timedOut += t.outcome == TryResult::TimedOut;
    if (t.outcome == TryResult::Win) {
      stars += t.stars;
      // The clamp keeps the index inside the four counters; the mean uses the stars as they came.
      ++f.stars[static_cast<size_t>(std::clamp(t.stars, 0, 3))];
    }
    // Timed-out tries are left out, or the time limit itself would pull the mean up.
    if (t.outcome != TryResult::TimedOut) seconds += t.gameSeconds, ++ended;
  }
  f.winRate = count ? static_cast<double>(f.wins) / count : 0;
  WinInterval(f.wins, count, f.winRateLow, f.winRateHigh);
  f.meanStars = f.wins ? stars / f.wins : 0;
  f.meanSeconds = ended ? seconds / ended : 0;
  return f;
}

void PrintTable(const BalanceReport& report) {
  for (const SkillFigures& s : report.skills) {
    std::printf("\n%s: %d tries per level\n", BotSkillName(s.skill), report.plan.tries);
    std::printf("level  win rate  95%% interval   stars  seconds  hits  falls  timeouts\n");
    for (const LevelFigures& l : s.levels)
      std::printf("%5d  %7.1f%%  %5.1f-%5.1f%%  %5.2f  %7.1f  %4d  %5d  %8d\n", l.level,
                  100 * l.winRate, 100 * l.winRateLow, 100 * l.winRateHigh, l.meanStars,
                  l.meanSeconds, l.lostToHits, l.fell, l.timedOut);
  }
}

// The table is printed and flushed before the files are written, so the figures are still shown
// when writing fails.
int WriteOut(const Options& options, const BalanceReport& report) {
  PrintTable(report);
  std::fflush(stdout);
  if (options.balanceOut.empty()) return 0;
  std::string error;
  if (!WriteBalanceReport(report, options.balanceOut, error)) {
    std::fprintf(stderr, "tumblekick: %s\n", error.c_str());
    return 1;
  }
  std::printf("wrote balance.json, balance.png and balance.html into %s\n",
              options.balanceOut.c_str());
  return 0;
}

}  // namespace

// The level range keeps its defaults, 0 to 20. With 100 tries and all three skills that makes 3 *
// 21 * 100 = 6300 jobs.
BalancePlan PlanOf(const Options& options) {
  BalancePlan plan;
  plan.tries = options.balanceRuns;
  if (options.botSkillGiven)
    plan.skills = {options.botSkill};
  else
    plan.skills = {BotSkill::Novice, BotSkill::Casual, BotSkill::Expert};
  return plan;
}

bool PlayTry(const Options& base, const BalancePlan& plan, int job, TryResult& out,
             std::string& error) {
  Options o = base;
  o.headless = true;
  o.mute = true;
  // With those 6300 jobs, job 2345 is skill 2345 / 2100 = 1 (Casual), level 23 % 21 = 2 and seed
  // 45 + 1 = 46.
  o.seed = plan.SeedOf(job);
  o.startLevel = plan.LevelOf(job);
  o.bot = true;
  o.botSkill = plan.SkillOf(job);
  o.levels = 1;
  // Every job starts from the same base options, so these paths are emptied to keep the tries from
  // sharing the caller's files.
  o.analyticsLog.clear();
  o.recordFile.clear();
  o.replayFile.clear();
  o.reportFile.clear();
  // Per job: a worker process plays many, one after another.
  std::filesystem::path dataDir = BalanceScratchFolder(static_cast<uint64_t>(job));
  std::error_code ec;
  // An earlier process with the same id may have left this folder, and the try must start from an
  // empty store. A folder that does not exist is no error.
  std::filesystem::remove_all(dataDir, ec);
  o.dataDir = dataDir.string();
  bool ok = true;
  {
    // The inner block destroys the world and then the session before the folder they were given is
    // removed.
    PlaySession session(o);
    Engine::World world(session.Seed());
    ConfigureServices(world, o);
    world.Log().SetEcho(false);
    if (!session.Start(world)) {
      error = session.Error();
      ok = false;
    } else {
      // Worked out as a double so that a huge limit cannot overflow an int; from INT_MAX on, -1 is
      // passed instead. A limit of 120 s gives 120 * 60 + 600 = 7800 frames.
      double frames = o.levelTimeLimit * kFramesPerSecond + kStartFrames;
      session.PlayHeadless(world, frames < INT_MAX ? static_cast<int>(frames) : -1);
      out = ResultOf(session.Tracker(), world);
    }
  }
  // Runs after a failed start too, so no folder stays behind for each broken try.
  std::filesystem::remove_all(dataDir, ec);
  return ok;
}

BalanceReport Summarise(const BalancePlan& plan, const std::string& scene,
                        const std::vector<TryResult>& results) {
  BalanceReport report;
  report.scene = scene;
  report.plan = plan;
  for (size_t s = 0; s < plan.skills.size(); ++s) {
    SkillFigures figures;
    figures.skill = plan.skills[s];
    for (int l = 0; l < plan.LevelCount(); ++l) {
      // Mirrors the job numbering of BalancePlan: skill 1, level index 2, with 21 levels and 100
      // tries, starts at (21 + 2) * 100 = 2300. `results` must hold an entry for every job, or
      // this reads past its end.
      size_t first = (s * static_cast<size_t>(plan.LevelCount()) + static_cast<size_t>(l)) *
                     static_cast<size_t>(plan.tries);
      figures.levels.push_back(FiguresOf(plan.firstLevel + l, &results[first], plan.tries));
    }
    report.skills.push_back(std::move(figures));
  }
  return report;
}

// Holds no time or machine data, and nlohmann::json sorts object keys by name, so the order of the
// assignments does not matter.
std::string BalanceJson(const BalanceReport& r) {
  nlohmann::json j;
  j["scene"] = r.scene;
  j["triesPerLevel"] = r.plan.tries;
  j["seeds"] = {1, r.plan.tries};
  j["levels"] = {r.plan.firstLevel, r.plan.lastLevel};
  j["skills"] = nlohmann::json::array();
  for (const SkillFigures& s : r.skills) {
    nlohmann::json levels = nlohmann::json::array();
    for (const LevelFigures& l : s.levels)
      levels.push_back(
          {{"number", l.level},
           {"tries", l.tries},
           {"wins", l.wins},
           {"winRate", l.winRate},
           {"winRate95", {l.winRateLow, l.winRateHigh}},
           {"meanStars", l.meanStars},
           {"stars", l.stars},
           {"meanGameSeconds", l.meanSeconds},
           {"losses", {{"hits", l.lostToHits}, {"fall", l.fell}, {"timeout", l.timedOut}}}});
    j["skills"].push_back({{"skill", BotSkillName(s.skill)}, {"levels", levels}});
  }
  return j.dump(2) + "\n";
}

bool WriteBalanceReport(const BalanceReport& report, const std::string& dir, std::string& error) {
  std::filesystem::path out(dir);
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  std::vector<uint8_t> png;
  // The chart can fail, so it is drawn before any report file is written.
  if (!BalanceChartPng(report, png, error)) return false;
  std::string json = BalanceJson(report), html = BalanceHtml(report);
  // All or none: a table without its chart (or the other way) would mislead.
  std::string why;
  if (!Engine::WriteFilesAtomically(
          {{out / "balance.json", json},
           {out / "balance.png",
            std::string_view(reinterpret_cast<const char*>(png.data()), png.size())},
           {out / "balance.html", html}},
          why))
    return error = "cannot write the balance report into " + dir + ": " + why, false;
  return true;
}

int RunBalance(const Options& options) {
  // Merging comes first and plays nothing, even when a number of runs is given as well.
  if (!options.balanceMerge.empty()) {
    BalanceReport report;
    std::string error;
    if (!MergeBalanceShards(options.balanceMerge, report, error)) {
      std::fprintf(stderr, "tumblekick: --balance-merge: %s\n", error.c_str());
      return 1;
    }
    return WriteOut(options, report);
  }
  // Skips folders whose process still runs, so shards played side by side on one machine keep
  // theirs.
  RemoveStaleBalanceFolders();
  BalancePlan plan = PlanOf(options);
  std::vector<int> jobs = ShardJobs(plan, options.balanceShard, options.balanceShards);
  int workers = options.jobs > 0 ? options.jobs : DefaultWorkers();
  std::printf(
      "balance: %d tries of levels %d-%d for %zu skill(s), seeds 1..%d, %zu games on %d "
      "worker(s)\n",
      plan.tries, plan.firstLevel, plan.lastLevel, plan.skills.size(), plan.tries, jobs.size(),
      workers);
  // Shows the line before the long wait and leaves no unwritten text in the buffer when PlayJobs
  // takes over.
  std::fflush(stdout);
  std::vector<TryResult> results;
  std::string error;
  if (!PlayJobs(options, plan, jobs, workers, results, error)) {
    std::fprintf(stderr, "tumblekick: %s\n", error.c_str());
    return 1;
  }
  std::string scene = PlayScenePath(options);
  // One shard has only part of the jobs, so figures must wait for the merge.
  if (options.balanceShards > 0) {
    if (!WriteBalanceShard(options, plan, scene, jobs, results, error)) {
      std::fprintf(stderr, "tumblekick: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  return WriteOut(options, Summarise(plan, scene, results));
}

}  // namespace App
