/*
 * Exercises the settings store by running it on a scratch folder, then opening another store there
 * to see what a later run would read. The folder is prepared with damaged files, links, pipes,
 * foreign locks or missing permissions, and the tests compare the values read, the warnings in the
 * world's log and the files left behind. A store holds the folder's lock while it lives, so a test
 * must let one store end before the next can save. The last two tests check the analytics log,
 * which uses the same fixture.
 */
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/platform/analytics.hpp"
#include "engine/platform/settings_store.hpp"
#include "support/temp_dir.hpp"
#include "support/world_fixture.hpp"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class SettingsStoreTest : public TestSupport::WorldTest {
 protected:
  /// A store as a fresh run of the game would open it.
  SettingsStore Fresh() {
    SettingsStore s(W());
    s.SetDirectory(dir);
    return s;
  }
  void WriteFile(const std::string& text) { std::ofstream(dir / SettingsStore::kFileName) << text; }
  /// The folder's files but the store's lock file, sorted.
  std::vector<fs::path> Files() {
    std::vector<fs::path> out;
    // The lock file stays in the folder after a store ends, so it is left out here; otherwise each
    // comparison with an exact list of files would have to name it.
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().filename() != LockName()) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::string LockName() { return std::string(SettingsStore::kFileName) + ".lock"; }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Finds the files by the prefix that the store puts on a damaged file's new name. What follows
  // the prefix varies, so tests look at the number and contents of these files and not at full
  // names.
  std::vector<fs::path> KeptAside() {
    std::vector<fs::path> out;
    for (const fs::path& f : Files())
      if (f.string().rfind("settings.json.corrupt-", 0) == 0) out.push_back(f);
    return out;
  }
  // Declared before `dir`, which is initialized from it.
  TestSupport::TempDir scratch;
  fs::path dir = scratch.Path();
};

TEST_F(SettingsStoreTest, MissingFileGivesDefaultsAndWritesSurviveANewStore) {
  EXPECT_EQ(Fresh().GetInt("CurrentLevel", 0), 0);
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
  // The first three texts yield nothing: broken syntax, an array instead of an object, and a
  // string where a number belongs. The fourth is cut off in the middle, but the 7 is followed by a
  // comma and so is known to be complete, and it is recovered.
  for (Case c :
       {Case{"{not json", 0}, Case{"[1, 2]", 0}, Case{"{\"ints\": {\"CurrentLevel\": \"x\"}}", 0},
        Case{"{\"version\": 1, \"ints\": {\"CurrentLevel\": 7, \"Sound\": ", 7}}) {
    W().Log().Clear();
    for (auto& f : Files()) fs::remove(dir / f);
    WriteFile(c.text);
    SettingsStore store = Fresh();
    EXPECT_EQ(store.GetInt("CurrentLevel", 0), c.expected) << c.text;
    EXPECT_EQ(W().Log().CountContaining("is corrupt"), 1) << c.text;
    EXPECT_TRUE(W().Log().Contains((dir / SettingsStore::kFileName).string()));
    auto files = Files();
    // One file in all: the damaged one has left its old name, and reading alone has not yet
    // written a new settings file.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_THAT(files[0].string(), testing::StartsWith("settings.json.corrupt-"));
    std::ifstream kept(dir / files[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.text);
  }
}

TEST_F(SettingsStoreTest, ReadOnlyFolderWarnsAndKeepsValuesInMemory) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  // Read and execute let the store list and enter the folder, but without write permission it can
  // create no file there, neither a temporary nor a lock.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  SettingsStore store = Fresh();
  store.SetInt("CurrentLevel", 2);
  store.SetInt("CurrentLevel", 3);
  EXPECT_FALSE(store.LastWriteSucceeded());
  EXPECT_EQ(store.GetInt("CurrentLevel", 0), 3);
  // Two saves failed, yet the warning is given once.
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
  {
    // The block ends this store before the next Fresh(), which could not save while the lock is
    // held.
    SettingsStore store = Fresh();
    // Makes the next save stop after its temporary file is written, so the 5 never reaches the
    // settings file and the 4 stays.
    store.CrashBeforeNextRename();
    store.SetInt("CurrentLevel", 5);
  }  // the process is gone, and its lock with it
  EXPECT_EQ(Fresh().GetInt("CurrentLevel", 0), 4);
  Fresh().SetInt("CurrentLevel", 6);  // the leftover temporary file does not get in the way
  EXPECT_EQ(Fresh().GetInt("CurrentLevel", 0), 6);
  EXPECT_THAT(Files(), testing::ElementsAre(SettingsStore::kFileName));  // and is cleared
}

// A child process saves rising numbers and reports each one through a pipe once the store says it
// is saved; the parent kills it at some point and checks the file. An acknowledged number must
// never be lost, whatever the moment of the kill.
TEST_F(SettingsStoreTest, KillNineNeverLosesAnAcknowledgedValueNorLeavesABadFile) {
  // The fixed seed repeats the number of writes waited for in each round. The exact moment of the
  // kill still depends on scheduling.
  std::mt19937 pick(1234);
  // Kept across rounds, since the child goes on from the stored value: a round that began again
  // from a lower number would fail the check too.
  int last = 0;
  for (int round = 0; round < 40; ++round) {
    int ack[2];
    ASSERT_EQ(::pipe(ack), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ack[0]);
      // The child builds its own world and store instead of using the fixture's objects, which it
      // only has as copies from the fork.
      Engine::World world;
      SettingsStore store(world);
      store.SetDirectory(dir);
      for (int v = store.GetInt("CurrentLevel", 0) + 1;; ++v) {
        store.SetInt("CurrentLevel", v);
        // Leaves by _exit, so the child never runs the test program's own exit handlers. A normal
        // exit with 3 or 4 also makes the WIFSIGNALED check below fail, which separates a failed
        // save from the intended kill.
        if (!store.LastWriteSucceeded()) ::_exit(3);
        // Sent only after the save succeeded: that order is what makes the number a promise the
        // file has to keep.
        if (::write(ack[1], &v, sizeof v) != sizeof v) ::_exit(4);
      }
    }
    ::close(ack[1]);
    // Kill it after a few acknowledged writes: somewhere inside the next one.
    int wanted = 1 + static_cast<int>(pick() % 8), got = 0, v = 0;
    while (got < wanted && ::read(ack[0], &v, sizeof v) == sizeof v) last = v, ++got;
    ::kill(child, SIGKILL);
    while (::read(ack[0], &v, sizeof v) == sizeof v) last = v;  // acknowledged before it died
    ::close(ack[0]);
    // Waiting for the child also ensures that its lock is gone before the next store opens the
    // folder.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own: " << status;
    W().Log().Clear();
    // At least, not equal: the child may die after a save but before reporting it. With 5 as the
    // last number received, the file may hold 5 or 6.
    EXPECT_GE(Fresh().GetInt("CurrentLevel", -1), last) << "round " << round;
    // The message is built only when the check fails, so front() is reached only with an entry in
    // the log.
    EXPECT_EQ(W().Log().CountContaining("corrupt"), 0) << W().Log().Entries().front().text;
  }
  EXPECT_THAT(Files(), testing::ElementsAre(SettingsStore::kFileName));
}

/// What a fresh store makes of what it finds in the folder: the value it reads, whether the
/// file is kept aside, and the warning it gives.
TEST_F(SettingsStoreTest, HostileFilesAreKeptAsideOrWarnedAboutNeverTrusted) {
  enum class Put { Text, Link, Folder, Fifo };
  struct Case {
    const char* name;
    Put put;
    std::string text;  // the file's text, or the link's target's text
    int expected;      // CurrentLevel read afterwards (default -1)
    bool keptAside;
    const char* warning;
  };
  // Valid JSON followed by spaces, so its size is the only thing wrong with it. The spaces alone
  // fill the cap and the text in front goes over it.
  const std::string big =
      R"({"ints": {"CurrentLevel": 5}})" + std::string(SettingsStore::kMaxFileBytes, ' ');
  // In a cut file a number counts only if something follows it. "12345" at the very end might have
  // lost digits, so it is dropped, while "12345," is complete and kept. In the third case A is the
  // one recovered value and CurrentLevel falls back to -1.
  const Case cases[] = {
      {"cut inside a number", Put::Text, R"({"ints": {"CurrentLevel": 12345)", -1, true,
       "is corrupt"},
      {"cut after a number", Put::Text, R"({"ints": {"CurrentLevel": 12345, "Sound": 1)", 12345,
       true, "recovered 1 value"},
      {"cut after a second number", Put::Text, R"({"ints": {"A": 1, "CurrentLevel": 77)", -1, true,
       "recovered 1 value"},
      // Found by the settings fuzzer: a salvaged key the file cannot hold made the save throw.
      {"a cut file with a key that is not UTF-8", Put::Text,
       "{\"ints\": {\"A\x90\": 1, \"CurrentLevel\": 4, ", 4, true, "recovered 1 value"},
      {"over the size cap", Put::Text, big, -1, true, "larger than 1 MiB"},
      {"a later version", Put::Text, R"({"version": 99, "ints": {"CurrentLevel": 8}})", 8, false,
       "has version 99"},
      {"a key given twice", Put::Text, R"({"ints": {"CurrentLevel": 1, "CurrentLevel": 2}})", 2,
       false, "given twice"},
      {"a link in its place", Put::Link, R"({"ints": {"CurrentLevel": 9}})", -1, true,
       "symbolic link"},
      {"a folder in its place", Put::Folder, "", -1, true, "not a regular file"},
      {"a pipe in its place", Put::Fifo, "", -1, true, "not a regular file"},
  };
  const fs::path file = dir / SettingsStore::kFileName;
  // Lies next to the folder and not in it, so that remove_all below does not delete it and the
  // file lists do not include it.
  const fs::path victim = dir.parent_path() / (dir.filename().string() + "-victim");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes whatever kind of entry the previous case left under the settings name, along with
    // the files kept aside and the lock.
    fs::remove_all(dir);
    fs::create_directories(dir);
    W().Log().Clear();
    switch (c.put) {
      case Put::Text:
        WriteFile(c.text);
        break;
      case Put::Link:
        std::ofstream(victim) << c.text;
        fs::create_symlink(victim, file);
        break;
      case Put::Folder:
        fs::create_directory(file);
        break;
      case Put::Fifo:
        // Opening a pipe for reading normally waits for a writer, so a store that simply opened it
        // would hang the test here.
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        break;
    }
    {
      // This store has to end before the Fresh() after the block, which reads what it saved.
      SettingsStore store = Fresh();
      EXPECT_EQ(store.GetInt("CurrentLevel", -1), c.expected);
      EXPECT_EQ(W().Log().CountContaining(c.warning), 1) << W().Log().Entries().size();
      EXPECT_EQ(KeptAside().size(), c.keptAside ? 1u : 0u);
      // Only text cases are read back; reading a pipe that was kept aside would block.
      if (c.keptAside && c.put == Put::Text) {
        EXPECT_EQ(Read(dir / KeptAside()[0]), c.text);
      }
      // Changing another key forces a save, which must also carry along the value that was
      // recovered or read.
      store.SetInt("Other", 1);
      EXPECT_TRUE(store.LastWriteSucceeded());
    }
    // symlink_status does not follow links, so a link to a regular file would not pass for one.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(Fresh().GetInt("CurrentLevel", -1), c.expected);  // what was read is saved
    if (c.put == Put::Link) {
      EXPECT_EQ(Read(victim), c.text);  // never written through
    }
  }
  fs::remove(victim);
}

TEST_F(SettingsStoreTest, AnUnreadableFileIsKeptAsideNotOverwritten) {
  const std::string text = R"({"ints": {"CurrentLevel": 3}})";
  WriteFile(text);
  fs::permissions(dir / SettingsStore::kFileName, fs::perms::none);
  // Root reads any file: the store then runs in a child as an ordinary user.
  auto check = [this]() -> int {
    Engine::World world;
    SettingsStore store(world);
    store.SetDirectory(dir);
    if (store.GetInt("CurrentLevel", -1) != -1) return 1;
    if (world.Log().CountContaining("is corrupt (it cannot be read: Permission denied)") != 1)
      return 2;
    store.SetInt("Other", 1);
    return store.LastWriteSucceeded() ? 0 : 3;
  };
  if (::geteuid() != 0) {
    EXPECT_EQ(check(), 0);
  } else {
    const uid_t nobody = 65534;
    // The folder changes owner too, because renaming the file and writing a new one need write
    // permission on the folder, not on the file.
    ASSERT_EQ(::chown(dir.c_str(), nobody, nobody), 0);
    ASSERT_EQ(::chown((dir / SettingsStore::kFileName).c_str(), nobody, nobody), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The group goes first: once setuid has given up root, the process may no longer change its
      // group.
      if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(9);
      ::_exit(check());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Checked first, as WEXITSTATUS means something only for a child that exited normally.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  ASSERT_EQ(KeptAside().size(), 1u);
  // The file kept its empty permissions when it was set aside, so reading is allowed again before
  // its text is compared.
  fs::permissions(dir / KeptAside()[0], fs::perms::owner_read);
  EXPECT_EQ(Read(dir / KeptAside()[0]), text);  // its keys are still there to recover
  EXPECT_EQ(Fresh().GetInt("Other", 0), 1);
}

TEST_F(SettingsStoreTest, PlantedTemporaryNamesAreNeverWrittenThrough) {
  const fs::path victim = dir.parent_path() / (dir.filename().string() + "-victim");
  // The second name has the longer form with numbers after ".tmp". Both must be cleared as
  // leftovers without touching the victim.
  for (const char* planted : {"settings.json.tmp", "settings.json.tmp-1-1-00000000"}) {
    SCOPED_TRACE(planted);
    std::ofstream(victim) << "precious";
    fs::create_symlink(victim, dir / planted);
    {
      // Ends before the check with Fresh() below, so that store finds the lock free.
      SettingsStore store = Fresh();
      store.SetInt("CurrentLevel", 2);  // stale temporaries go at start: the link itself
      store.SetInt("CurrentLevel", 3);
      EXPECT_TRUE(store.LastWriteSucceeded());
    }
    EXPECT_EQ(Read(victim), "precious");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / SettingsStore::kFileName)));
    EXPECT_EQ(Fresh().GetInt("CurrentLevel", 0), 3);
    EXPECT_THAT(Files(), testing::ElementsAre(SettingsStore::kFileName));
  }
  fs::remove(victim);
}

TEST_F(SettingsStoreTest, KeptAsideFilesAreNeverReplaced) {
  const char* texts[] = {"{first", "{second", "{third"};
  for (const char* text : texts) {
    WriteFile(text);
    // Reading is enough to move the damaged file aside, which leaves the name free for the next
    // text. Names built from the time in seconds alone could collide here, and one file would
    // replace another.
    Fresh().GetInt("CurrentLevel", 0);  // all within a second or two
  }
  std::vector<std::string> kept;
  for (const fs::path& f : KeptAside()) kept.push_back(Read(dir / f));
  // Any order is accepted, because the sorted names need not follow the order of writing.
  EXPECT_THAT(kept, testing::UnorderedElementsAre("{first", "{second", "{third"));
}

TEST_F(SettingsStoreTest, ASecondGameOnTheFolderSaysSoAndSavesNothing) {
  // Stays alive through the whole test and so holds the lock that `second` fails to get.
  SettingsStore first = Fresh();
  first.SetInt("CurrentLevel", 4);
  {
    SettingsStore second = Fresh();
    EXPECT_EQ(second.GetInt("CurrentLevel", 0), 4);
    EXPECT_EQ(W().Log().CountContaining("another tumblekick is using"), 1);
    second.SetInt("CurrentLevel", 9);
    EXPECT_FALSE(second.LastWriteSucceeded());
    EXPECT_EQ(second.GetInt("CurrentLevel", 0), 9);  // plays on with it in memory
    // The first store still saves while the second is open, and its file must hold its own 4 and
    // not the other's 9.
    first.SetInt("Sound", 1);
    EXPECT_TRUE(first.LastWriteSucceeded());
  }
  // Still one: the refused save and the end of the second store added no further warning.
  EXPECT_EQ(W().Log().CountContaining("another tumblekick is using"), 1);
  // Parses the file directly, since another store would meet the lock that `first` still holds.
  nlohmann::json saved = nlohmann::json::parse(Read(dir / SettingsStore::kFileName));
  EXPECT_EQ(saved["ints"]["CurrentLevel"], 4);
  EXPECT_EQ(saved["ints"]["Sound"], 1);
}

TEST_F(SettingsStoreTest, AStoredNumberOutsideItsRangeIsKeptAsideAndTheKeyStartsOver) {
  struct Case {
    const char* text;
    int level;  ///< What the store reads for CurrentLevel.
    bool keptAside;
  } cases[] = {
      {R"({"version": 1, "ints": {"CurrentLevel": 2147483647, "Sound": 0}})", 0, true},
      {R"({"version": 1, "ints": {"CurrentLevel": -5, "Sound": 0}})", 0, true},
      {R"({"version": 1, "ints": {"CurrentLevel": 2000000000, "Sound": 0, "Mu)", 0, true},  // cut
      {R"({"version": 1, "ints": {"CurrentLevel": 1000, "Sound": 0}})", 1000, false},
  };
  for (const Case& c : cases) {
    W().Log().Clear();
    for (auto& f : Files()) fs::remove(dir / f);
    WriteFile(c.text);
    SettingsStore store = Fresh();
    store.DeclareRange("CurrentLevel", 0, 1000);
    EXPECT_EQ(store.GetInt("CurrentLevel", 0), c.level) << c.text;
    // The default asked for is 1 and the stored value 0, so reading 0 proves that it came from the
    // file.
    EXPECT_EQ(store.GetInt("Sound", 1), 0) << c.text << ": the other values are recovered";
    EXPECT_EQ(KeptAside().size(), c.keptAside ? 1u : 0u) << c.text;
    EXPECT_EQ(W().Log().CountContaining("is corrupt"), c.keptAside ? 1 : 0) << c.text;
    // Only complete texts, which end in "}}", must name the key in the warning; the cut one is
    // left out of this check.
    if (c.keptAside && c.level == 0 && std::string(c.text).find("}}") != std::string::npos) {
      EXPECT_TRUE(W().Log().Contains("\"CurrentLevel\" is ")) << "names the key";
    }
  }
}

TEST_F(SettingsStoreTest, ALockThatCannotBeTakenMeansThisOneDoesNotSave) {
  fs::path victim = dir.parent_path() / (dir.filename().string() + "-victim");
  struct Case {
    const char* what;
    std::function<void(const fs::path& lock)> plant;
  } cases[] = {
      {"a link to a file elsewhere",
       [&](const fs::path& lock) {
         std::ofstream(victim) << "theirs";
         fs::create_symlink(victim, lock);
       }},
      {"a dangling link", [&](const fs::path& lock) { fs::create_symlink(victim, lock); }},
      {"a folder", [](const fs::path& lock) { fs::create_directories(lock); }},
      {"a FIFO", [](const fs::path& lock) { ::mkfifo(lock.c_str(), 0644); }},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Needed for the dangling link, whose target must not exist when the link is planted.
    fs::remove(victim);
    W().Log().Clear();
    // Saves the 6 while the lock can still be taken. This store ends at once, and its lock file is
    // then replaced by the obstacle.
    Fresh().SetInt("CurrentLevel", 6);
    fs::remove(dir / LockName());
    c.plant(dir / LockName());
    // Noted before the store opens, to show later that trying to take the lock did not create the
    // dangling link's target.
    bool victimExisted = fs::exists(victim);
    SettingsStore store = Fresh();
    EXPECT_EQ(store.GetInt("CurrentLevel", 0), 6) << c.what;
    store.SetInt("CurrentLevel", 2);
    EXPECT_FALSE(store.LastWriteSucceeded()) << c.what;
    EXPECT_EQ(store.GetInt("CurrentLevel", 0), 2) << c.what << ": plays on in memory";
    EXPECT_EQ(W().Log().CountContaining("cannot be taken"), 1) << c.what;
    EXPECT_EQ(W().Log().CountContaining("this one plays on without saving its settings"), 1);
    // The 2 set above lives only in memory, so the file must still have the 6 from before.
    nlohmann::json saved = nlohmann::json::parse(Read(dir / SettingsStore::kFileName));
    EXPECT_EQ(saved["ints"]["CurrentLevel"], 6) << c.what << ": the saved level stays";
    EXPECT_EQ(fs::exists(victim), victimExisted) << c.what;
    if (victimExisted) {
      EXPECT_EQ(Read(victim), "theirs") << c.what;
    }
  }
  fs::remove(victim);
}

TEST_F(SettingsStoreTest, AnalyticsRecordsAndAppendsJsonLines) {
  Analytics analytics(W());
  ASSERT_TRUE(analytics.SetLogFile(dir / "analytics.jsonl"));
  // Moves the world on to frame 1, the number expected in the logged line.
  Frame();
  analytics.TrackProgressionEvent(ProgressionStatus::Start, "0", 0);
  analytics.TrackProgressionEvent(ProgressionStatus::Complete, "0", 0);
  ASSERT_EQ(analytics.Events().size(), 2u);
  EXPECT_EQ(analytics.Events()[1].status, ProgressionStatus::Complete);
  // Read while `analytics` is still alive, so each event must reach the file without waiting for
  // the log to be closed.
  std::ifstream in(dir / "analytics.jsonl");
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, R"({"status":"Start","progression":"0","score":0,"frame":1})");
}

TEST_F(SettingsStoreTest, AnalyticsKeepsTheLatestEventsInMemoryAndEveryOneInItsFile) {
  Analytics analytics(W());
  ASSERT_TRUE(analytics.SetLogFile(dir / "analytics.jsonl"));
  // One more than twice the memory limit, so the list has to drop old events more than once.
  const int total = static_cast<int>(Analytics::kMaxEventsInMemory) * 2 + 1;
  for (int i = 0; i < total; ++i)
    analytics.TrackProgressionEvent(ProgressionStatus::Start, std::to_string(i), 0);
  // Only the upper bound is fixed; how many old events are dropped at a time is left open.
  EXPECT_LE(analytics.Events().size(), Analytics::kMaxEventsInMemory);
  EXPECT_EQ(analytics.Events().back().progression, std::to_string(total - 1));
  std::ifstream in(dir / "analytics.jsonl");
  int lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  EXPECT_EQ(lines, total);
}

}  // namespace
