/*
 * Configures services for a real World over a temporary data folder and checks the traces they
 * leave: on disk, and in the world's log when the log path is unusable. The first test writes
 * through the settings, log and analytics, then reads their files back. The second plants a
 * symbolic link where the log belongs and checks that its target stays untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/services.hpp"
#include "engine/platform/analytics.hpp"
#include "engine/platform/settings_store.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

TEST(ServicesTest, DataDirHoldsSavesAndTheLogAndAnalyticsGoToTheirFile) {
  TestSupport::TempDir scratch;
  fs::path dir = scratch.Path() / "data";  // made by the services
  App::Options options;
  options.dataDir = dir.string();
  options.analyticsLog = (dir / "events.jsonl").string();
  {
    // The inner scope destroys the world before the files are read, so the checks don't depend on
    // when a service writes its data out.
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
  // Frame is 0 because the world ran no frame before the event.
  EXPECT_EQ(line, R"({"status":"Start","progression":"2","score":0,"frame":0})");
}

TEST(ServicesTest, ALogFileThatIsALinkIsRefusedInOneLineAndNeverFollowed) {
  TestSupport::TempDir scratch;
  const fs::path& root = scratch.Path();
  fs::create_directories(root / "data");
  fs::path victim = root / "victim.txt";
  fs::path log = root / "data" / "tumblekick.log";
  struct Case {
    const char* what;
    bool victimExists;
  } cases[] = {{"a link to a file outside", true}, {"a dangling link outside", false}};
  for (const Case& c : cases) {
    // Removing a link leaves its target alone, so both paths are cleared: create_symlink fails on
    // an existing path, and the second case needs the target gone.
    fs::remove(victim);
    fs::remove(log);
    if (c.victimExists) std::ofstream(victim) << "theirs\n";
    fs::create_symlink(victim, log);
    App::Options options;
    options.dataDir = (root / "data").string();
    Engine::World world(1);
    App::ConfigureServices(world, options);
    world.Log().Info("hello from the test");
    EXPECT_EQ(world.Log().CountContaining("cannot write the log file " + log.string() +
                                          ": it is a symbolic link"),
              1)
        << c.what;
    // Opening a dangling link for writing would create its target, which the second case would
    // catch here.
    EXPECT_EQ(fs::exists(victim), c.victimExists) << c.what << ": nothing made outside";
    if (c.victimExists) {
      std::ifstream in(victim);
      EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "theirs\n") << c.what;
    }
    EXPECT_TRUE(fs::is_symlink(log)) << c.what;
  }
}

}  // namespace
