/*
 * Checks what a settings store reads, writes and logs when its file is missing, damaged,
 * impossible to write or only half saved. Each test works in a temporary folder of its own, and
 * opening a new store on that folder plays the part of the next run. Warnings are read back from
 * the world's log. The last test uses the same folder for the line-by-line analytics log.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/analytics.hpp"
#include "engine/platform/settings_store.hpp"
#include "support/world_fixture.hpp"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class SettingsStoreTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The process id and test name keep parallel runs apart. Removing the folder first clears what
    // an earlier run with the same id may have left.
    dir =
        fs::temp_directory_path() / ("tk-settings-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    // The read-only test takes away write permission, without which the folder's contents could
    // not be deleted. The error code keeps a failed cleanup from throwing.
    fs::permissions(dir, fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
    WorldTest::TearDown();
  }
  /// A store as a fresh run of the game would open it.
  SettingsStore Fresh() {
    SettingsStore s(W());
    s.SetDirectory(dir);
    return s;
  }
  // The stream is a temporary that closes at the end of the statement, so the text is in the file
  // before a store opens it.
  void WriteFile(const std::string& text) { std::ofstream(dir / SettingsStore::kFileName) << text; }
  std::vector<fs::path> Files() {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename());
    return out;
  }
  fs::path dir;
};

TEST_F(SettingsStoreTest, MissingFileGivesDefaultsAndWritesSurviveANewStore) {
  EXPECT_EQ(Fresh().GetInt("CurrentLevel", 0), 0);
  // This store is gone at the end of the line, so the value has to reach the file by then.
  Fresh().SetInt("CurrentLevel", 3);
  SettingsStore again = Fresh();
  EXPECT_EQ(again.GetInt("CurrentLevel", 0), 3);
  EXPECT_TRUE(again.HasKey("CurrentLevel"));
  EXPECT_FALSE(again.HasKey("Other"));
  EXPECT_THAT(Files(), testing::ElementsAre(SettingsStore::kFileName));  // no temporary left behind
}

TEST_F(SettingsStoreTest, CorruptFileGivesDefaultsOneWarningAndIsKeptAside) {
  struct Case {
    const char* text;
    int expected;  // what a fresh store reads for CurrentLevel afterwards
  };
  // The first three leave nothing to recover: broken syntax, an array instead of an object, and a
  // string where a number belongs. The last is cut off after CurrentLevel, and the 7 read before
  // the break is kept.
  for (Case c :
       {Case{"{not json", 0}, Case{"[1, 2]", 0}, Case{"{\"ints\": {\"CurrentLevel\": \"x\"}}", 0},
        Case{"{\"version\": 1, \"ints\": {\"CurrentLevel\": 7, \"Sound\": ", 7}}) {
    // The cases share one log and one folder; without emptying both, the counts of one warning and
    // one file would include the case before.
    W().Log().Clear();
    for (auto& f : Files()) fs::remove(dir / f);
    WriteFile(c.text);
    SettingsStore store = Fresh();
    EXPECT_EQ(store.GetInt("CurrentLevel", 0), c.expected) << c.text;
    EXPECT_EQ(W().Log().CountContaining("is corrupt"), 1) << c.text;
    EXPECT_TRUE(W().Log().Contains((dir / SettingsStore::kFileName).string()));
    // Only the set-aside file may remain, with its text unchanged: reading defaults does not
    // create a new settings file.
    auto files = Files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_THAT(files[0].string(), testing::StartsWith("settings.json.corrupt-"));
    std::ifstream kept(dir / files[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.text);
  }
}

TEST_F(SettingsStoreTest, ReadOnlyFolderWarnsAndKeepsValuesInMemory) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  // Read and execute still let the store look into the folder, but creating a file in it fails.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  SettingsStore store = Fresh();
  store.SetInt("CurrentLevel", 2);
  store.SetInt("CurrentLevel", 3);
  EXPECT_FALSE(store.LastWriteSucceeded());
  EXPECT_EQ(store.GetInt("CurrentLevel", 0), 3);
  // Two writes failed, yet the warning is logged once.
  EXPECT_EQ(W().Log().CountContaining("could not be saved"), 1);
}

TEST_F(SettingsStoreTest, UnwritableFileWarnsEvenAsRoot) {
  // A plain file where the folder should be: fails for every user, root included.
  std::ofstream(dir / "not-a-folder") << "x";
  SettingsStore store(W());
  store.SetDirectory(dir / "not-a-folder");
  store.SetInt("CurrentLevel", 2);
  EXPECT_FALSE(store.LastWriteSucceeded());
  EXPECT_EQ(store.GetInt("CurrentLevel", 0), 2);
  EXPECT_TRUE(W().Log().Contains("could not be saved"));
}

TEST_F(SettingsStoreTest, CrashBetweenTemporaryFileAndRenameKeepsThePreviousValue) {
  Fresh().SetInt("CurrentLevel", 4);
  SettingsStore store = Fresh();
  store.CrashBeforeNextRename();
  // This save stops before the rename, so the settings file still holds 4 when the next store
  // opens it.
  store.SetInt("CurrentLevel", 5);
  EXPECT_EQ(Fresh().GetInt("CurrentLevel", 0), 4);
  Fresh().SetInt("CurrentLevel", 6);  // the leftover temporary file does not get in the way
  EXPECT_EQ(Fresh().GetInt("CurrentLevel", 0), 6);
}

TEST_F(SettingsStoreTest, AnalyticsRecordsAndAppendsJsonLines) {
  Analytics analytics(W());
  ASSERT_TRUE(analytics.SetLogFile(dir / "analytics.jsonl"));
  // Brings the frame number to 1, which the logged line below must contain.
  Frame();
  analytics.TrackProgressionEvent(ProgressionStatus::Start, "0", 0);
  analytics.TrackProgressionEvent(ProgressionStatus::Complete, "0", 0);
  ASSERT_EQ(analytics.Events().size(), 2u);
  EXPECT_EQ(analytics.Events()[1].status, ProgressionStatus::Complete);
  // The analytics object is still open here, so events must be written out as they are tracked,
  // not when it closes.
  std::ifstream in(dir / "analytics.jsonl");
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, R"({"status":"Start","progression":"0","score":0,"frame":1})");
}

}  // namespace
