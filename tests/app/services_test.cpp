/*
 * Configures the app's services in a world of its own, uses settings, log and analytics once each,
 * and then reads back the files they left under the data directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/services.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/settings_store.hpp"

namespace fs = std::filesystem;

namespace {

TEST(ServicesTest, DataDirHoldsSavesAndTheLogAndAnalyticsGoToTheirFile) {
  fs::path dir = fs::path(std::getenv("TK_TEST_OUTPUT")) / "services-data";
  // A leftover file from an earlier run could satisfy the checks below.
  fs::remove_all(dir);
  App::Options options;
  options.dataDir = dir.string();
  options.analyticsLog = (dir / "events.jsonl").string();
  {
    // The inner block destroys the world before the files are opened.
    Engine::World world(1);
    App::ConfigureServices(world, options);
    world.Get<Engine::SettingsStore>().SetInt("CurrentLevel", 2);
    world.Log().Info("hello from the test");
    world.Get<Engine::Analytics>().TrackProgressionEvent(Engine::ProgressionStatus::Start, "2", 0);
  }
  EXPECT_TRUE(fs::exists(dir / "settings.json"));
  std::ifstream log(dir / "tumblekick.log");
  std::string text((std::istreambuf_iterator<char>(log)), {});
  EXPECT_NE(text.find("hello from the test"), std::string::npos);
  std::ifstream events(dir / "events.jsonl");
  std::string line;
  std::getline(events, line);
  // Frame is 0 because the world was never stepped.
  EXPECT_EQ(line, R"({"status":"Start","progression":"2","score":0,"frame":0})");
}

}  // namespace
