#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/platform/settings_store.hpp"
#include "game/flow/game_manager.hpp"
#include "support/temp_dir.hpp"
#include "tests/app/play_test_support.hpp"
#include "tests/app/robustness_process.hpp"

namespace {

namespace fs = std::filesystem;
using RobustTest::GameProcess;

/// The level number the settings file in `dir` holds: -1 without a file, -2 when it cannot
/// be read as a whole (read straight from disk: the game's store keeps the folder locked).
int StoredLevel(const fs::path& dir) {
  std::error_code ec;
  fs::path file = dir / Engine::SettingsStore::kFileName;
  if (!fs::exists(file, ec)) return -1;
  nlohmann::json doc = nlohmann::json::parse(RobustTest::ReadFile(file.string()), nullptr, false);
  if (!doc.is_object() || !doc.contains("ints") || !doc["ints"].is_object()) return -2;
  const nlohmann::json& ints = doc["ints"];
  auto it = ints.find(GameManager::kCurrentLevelKey);
  return it != ints.end() && it->is_number_integer() ? it->get<int>() : -2;
}

bool AnyKeptAside(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
  return false;
}

/// The level a fresh start of the game in `dir` begins, from its first analytics event.
std::string StartedLevel(const TestSupport::TempDir& data, int attempt) {
  std::string log = data.File("start-" + std::to_string(attempt) + ".jsonl");
  GameProcess game({"--headless", "--frames", "5", "--seed", "1", "--data-dir",
                    data.Path().string(), "--analytics-log", log},
                   data.File("start.out"));
  EXPECT_EQ(game.ExitCode(), 0) << RobustTest::ReadFile(data.File("start.out"));
  auto events = RobustTest::ProgressionEvents(log);
  if (events.empty() || events[0].first != "Start") return "no start event";
  return events[0].second;
}

// The bot wins level after level; the process dies by SIGKILL at seeded moments, some right
// as a save lands and some between saves. After every kill the store holds a number at least
// as high as the last one seen (never a lost or torn save) and the next start plays it.
TEST(CrashSafeSaves, KilledAtRandomWhileWinningTheStoreKeepsTheOldOrTheNewLevel) {
  ASSERT_TRUE(fs::exists(RobustTest::GameBinary())) << RobustTest::GameBinary();
  TestSupport::TempDir data("sigkill");
  std::mt19937 random(17);
  constexpr int kKills = 6;
  int seen = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    int before = std::max(StoredLevel(data.Path()), 0);
    GameProcess game({"--headless", "--bot", "--levels", "100000", "--seed",
                      std::to_string(100 + kill), "--data-dir", data.Path().string()},
                     data.File("game.out"));
    ASSERT_TRUE(game.Started());
    // Wait for a win to be saved (the bot needs well under a minute even sanitized), then
    // kill at once on even turns, a random moment later on odd ones.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (StoredLevel(data.Path()) <= before && game.Running() &&
           std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(game.Running()) << RobustTest::ReadFile(data.File("game.out"));
    if (kill % 2 == 1)
      std::this_thread::sleep_for(
          std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 400)(random)));
    int lastSeen = StoredLevel(data.Path());
    ASSERT_GE(lastSeen, 0) << "a save was seen half-written";
    game.Kill();
    int status = game.Wait();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the game ended by itself: " << RobustTest::ReadFile(data.File("game.out"));

    int stored = StoredLevel(data.Path());
    EXPECT_GE(stored, lastSeen) << "a save was lost";
    EXPECT_GT(stored, before) << "the win before the kill was saved";
    EXPECT_FALSE(AnyKeptAside(data.Path())) << "the kill left a damaged settings file";
    EXPECT_EQ(StartedLevel(data, kill), std::to_string(stored));
    seen = stored;
  }
  EXPECT_GE(seen, kKills);
}

}  // namespace

namespace {

// A stored level outside the game's numbers (an overflow on screen, or no level built at all)
// is damage: kept aside, the game starts from level 0 and says so; the level at the top of
// the range plays and stays there when won.
TEST(StoredNumbers, ALevelOutsideTheGamesNumbersIsKeptAsideAndPlayStartsFromZero) {
  struct Case {
    int stored;
    const char* started;
    bool keptAside;
  } cases[] = {
      {2147483647, "0", true},
      {-3, "0", true},
      {GameManager::kMaxLevel, "999999999", false},
  };
  for (const Case& c : cases) {
    TestSupport::TempDir data("stored-" + std::to_string(c.stored));
    std::ofstream(data.Path() / Engine::SettingsStore::kFileName)
        << R"({"version": 1, "ints": {"CurrentLevel": )" << c.stored << "}}";
    EXPECT_EQ(StartedLevel(data, 0), c.started) << c.stored;
    EXPECT_EQ(AnyKeptAside(data.Path()), c.keptAside) << c.stored;
    std::string out = RobustTest::ReadFile(data.File("start.out"));
    EXPECT_EQ(out.find("outside 0 to 999999999") != std::string::npos, c.keptAside) << out;
  }
}

}  // namespace
