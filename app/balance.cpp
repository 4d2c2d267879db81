#include "app/balance.hpp"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/balance_scratch.hpp"
#include "app/bot.hpp"
#include "app/level_report.hpp"
#include "app/play_session.hpp"
#include "app/services.hpp"
#include "engine/platform/atomic_file.hpp"
#include "engine/render/png_writer.hpp"

namespace App {

namespace {

struct Rgba {
  uint8_t r, g, b, a;
};

class Canvas {
 public:
  Canvas(int width, int height, Rgba fill)
      : width_(width), height_(height), pixels_(width * height * 4) {
    Fill(0, 0, width, height, fill);
  }
  /// A rectangle in chart coordinates: x to the right, y up from the bottom.
  void Fill(int x0, int y0, int x1, int y1, Rgba c) {
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) {
        uint8_t* p = &pixels_[((height_ - 1 - y) * width_ + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
      }
  }
  std::vector<uint8_t>& Pixels() { return pixels_; }

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
};

/// Plays one run; appends every level it played to `levels`.
bool PlayRun(const Options& base, uint64_t seed, int maxLevels, std::vector<LevelEntry>& levels,
             int& timeouts, std::string& error) {
  Options o = base;
  o.headless = true;
  o.seed = seed;
  o.analyticsLog.clear();
  std::filesystem::path dataDir = BalanceScratchFolder(seed);
  std::filesystem::remove_all(dataDir);
  o.dataDir = dataDir.string();
  bool ok = true;
  {
    Engine::World world(seed);
    ConfigureServices(world, o);
    world.Log().SetEcho(false);
    Engine::ContentReport report;
    std::string scene = PlayScenePath(o);
    if (!LoadPlayScene(world, o, scene, report)) {
      error = scene + " has content errors:\n" + report.Text();
      ok = false;
    } else {
      Bot bot;
      LevelTracker tracker;
      while (true) {
        bot.BeforeFrame(world);
        world.Frame();
        tracker.AfterFrame(world);
        const auto& played = tracker.Levels();
        if (!played.empty() && played.back().result == "lose") break;
        if (tracker.Ended() >= maxLevels) break;
        if (tracker.CurrentLevelSeconds(world) > o.levelTimeLimit ||
            tracker.SecondsBetweenLevels(world) > o.levelTimeLimit) {
          tracker.Abandon(world, "timeout");
          ++timeouts;
          break;
        }
      }
      for (const LevelEntry& e : tracker.Levels())
        if (e.result != "unfinished") levels.push_back(e);
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  return ok;
}

}  // namespace

bool PlayBalance(const Options& options, int runs, int maxLevels, BalanceResult& out,
                 std::string& error) {
  out = BalanceResult();
  RemoveStaleBalanceFolders();
  out.scene = PlayScenePath(options);
  out.runs = runs;
  out.maxLevels = maxLevels;
  double seconds = 0;
  for (int run = 1; run <= runs; ++run) {
    std::vector<LevelEntry> levels;
    if (!PlayRun(options, static_cast<uint64_t>(run), maxLevels, levels, out.timeouts, error))
      return false;
    for (const LevelEntry& e : levels) {
      if (e.number < 0) continue;
      if (out.levels.size() <= static_cast<size_t>(e.number)) {
        size_t from = out.levels.size();
        out.levels.resize(e.number + 1);
        for (size_t i = from; i < out.levels.size(); ++i)
          out.levels[i].number = static_cast<int>(i);
      }
      BalanceResult::LevelStats& stats = out.levels[e.number];
      ++stats.attempts;
      if (e.result == "win") {
        ++stats.wins;
        ++out.starsHistogram[std::clamp(e.stars.value_or(0), 0, 3)];
      }
      if (e.result == "win" || e.result == "lose") {
        ++out.levelsEnded;
        seconds += e.gameSeconds;
      }
    }
  }
  out.meanLevelSeconds = out.levelsEnded ? seconds / out.levelsEnded : 0;
  return true;
}

std::string BalanceJson(const BalanceResult& r) {
  nlohmann::json j;
  j["scene"] = r.scene;
  j["runs"] = r.runs;
  j["seeds"] = {1, r.runs};
  j["maxLevels"] = r.maxLevels;
  j["levels"] = nlohmann::json::array();
  for (const auto& l : r.levels)
    j["levels"].push_back({{"number", l.number},
                           {"attempts", l.attempts},
                           {"wins", l.wins},
                           {"winRate", l.WinRate()}});
  j["starsHistogram"] = {{"0", r.starsHistogram[0]},
                         {"1", r.starsHistogram[1]},
                         {"2", r.starsHistogram[2]},
                         {"3", r.starsHistogram[3]}};
  j["meanLevelSeconds"] = r.meanLevelSeconds;
  j["levelsEnded"] = r.levelsEnded;
  j["timeouts"] = r.timeouts;
  return j.dump(2) + "\n";
}

std::vector<uint8_t> BalanceChart(const BalanceResult& r, int& width, int& height) {
  width = 800;
  height = 400;
  constexpr Rgba kBackground{255, 255, 255, 255}, kGrid{225, 228, 235, 255}, kAxis{60, 60, 70, 255};
  constexpr Rgba kWin{46, 134, 222, 255}, kStar{255, 190, 40, 255};
  Canvas canvas(width, height, kBackground);
  const int bottom = 40, top = height - 30, plot = top - bottom;
  // Left: win rate per level number, grid lines every 25 %.
  const int left0 = 40, left1 = 560;
  for (int q = 0; q <= 4; ++q)
    canvas.Fill(left0, bottom + plot * q / 4, left1, bottom + plot * q / 4 + 1, kGrid);
  int count = std::max<int>(1, static_cast<int>(r.levels.size()));
  int slot = (left1 - left0) / count;
  for (const auto& l : r.levels) {
    int x = left0 + l.number * slot;
    canvas.Fill(x + slot / 6, bottom, x + slot - slot / 6,
                bottom + static_cast<int>(plot * l.WinRate()), kWin);
    // A tick per level number, longer every fifth.
    canvas.Fill(x + slot / 2, bottom - (l.number % 5 == 0 ? 10 : 5), x + slot / 2 + 1, bottom,
                kAxis);
  }
  canvas.Fill(left0, bottom - 1, left1, bottom, kAxis);
  canvas.Fill(left0 - 1, bottom, left0, top, kAxis);
  // Right: won levels by stars, scaled to the tallest bar; 0 to 3 stars left to right.
  const int right0 = 600, right1 = 780;
  int most = 1;
  for (int n : r.starsHistogram) most = std::max(most, n);
  int starSlot = (right1 - right0) / 4;
  for (int s = 0; s < 4; ++s) {
    int x = right0 + s * starSlot;
    canvas.Fill(x + 6, bottom, x + starSlot - 6, bottom + plot * r.starsHistogram[s] / most, kStar);
    for (int k = 0; k < s; ++k)
      canvas.Fill(x + 8 + k * 10, bottom - 14, x + 14 + k * 10, bottom - 8, kStar);
  }
  canvas.Fill(right0, bottom - 1, right1, bottom, kAxis);
  return std::move(canvas.Pixels());
}

int RunBalance(const Options& options) {
  constexpr int kMaxLevels = 20;
  BalanceResult result;
  std::string error;
  std::printf("balance: %d runs of %s, seeds 1..%d, each until its first loss or %d levels\n",
              options.balanceRuns, PlayScenePath(options).c_str(), options.balanceRuns, kMaxLevels);
  std::fflush(stdout);
  if (!PlayBalance(options, options.balanceRuns, kMaxLevels, result, error)) {
    std::fprintf(stderr, "tumblekick: %s\n", error.c_str());
    return 1;
  }
  std::printf("level  attempts  wins  win rate\n");
  for (const auto& l : result.levels)
    std::printf("%5d  %8d  %4d  %7.1f%%\n", l.number, l.attempts, l.wins, 100 * l.WinRate());
  std::printf("stars (won levels): 0: %d, 1: %d, 2: %d, 3: %d\n", result.starsHistogram[0],
              result.starsHistogram[1], result.starsHistogram[2], result.starsHistogram[3]);
  std::printf("mean level duration: %.1f s of game time over %d levels; %d timeouts\n",
              result.meanLevelSeconds, result.levelsEnded, result.timeouts);
  int code = 0;
  if (!options.balanceOut.empty()) {
    std::filesystem::path dir(options.balanceOut);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    int width = 0, height = 0;
    std::vector<uint8_t> chart = BalanceChart(result, width, height);
    std::vector<uint8_t> png = Engine::EncodePng(width, height, chart);
    std::string json = BalanceJson(result);
    // Both or neither: a table without its chart (or the other way) would mislead.
    std::string why;
    if (!Engine::WriteFilesAtomically(
            {{dir / "balance.json", json},
             {dir / "balance.png",
              std::string_view(reinterpret_cast<const char*>(png.data()), png.size())}},
            why)) {
      std::fprintf(stderr, "tumblekick: cannot write the balance report into %s: %s\n",
                   dir.string().c_str(), why.c_str());
      code = 1;
    } else {
      std::printf("wrote %s and %s\n", (dir / "balance.json").string().c_str(),
                  (dir / "balance.png").string().c_str());
    }
  }
  std::fflush(stdout);
  return code;
}

}  // namespace App
