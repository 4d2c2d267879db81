#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "support/temp_dir.hpp"
#include "tests/app/play_test_support.hpp"
#include "tests/app/robustness_process.hpp"

namespace {

namespace fs = std::filesystem;
using RobustTest::GameProcess;

/// What a run on a bad data folder may do: refuse it (one line naming it, a non-zero exit)
/// or, where the game can, play on with a warning and keep the level number in memory.
enum class Outcome { RefuseOrPlayOn, PlayOn };

struct BadFolder {
  const char* name;
  /// Makes the bad folder under `root`; returns the --data-dir to pass ("" to skip the case).
  std::function<std::string(const fs::path& root)> make;
  Outcome outcome;
  /// What the warning or the refusal must mention.
  const char* mentions;
  /// Runs in the game's process before it starts (limits, another user).
  std::function<void()> inChild;
  /// Whether saving keeps failing (then warned about once) or the store works around it.
  bool savesFail = true;
  /// `inChild` makes the game another user's.
  bool anotherUser = false;
};

void PrintTo(const BadFolder& c, std::ostream* out) {
  *out << c.name;
}

int Lines(const std::string& text) {
  int n = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) n += !line.empty();
  return n;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

void BecomeNobody() {
  if (::getuid() != 0) return;
  if (passwd* nobody = ::getpwnam("nobody")) {
    if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(126);
  }
}

/// The game and its content copied under `root` for another user: the build may sit in a
/// folder only its owner can enter (a clone under `mktemp -d`). Empty when that user cannot
/// reach the copy either.
fs::path CopyGameForNobody(const fs::path& root) {
  fs::path game = root / "game";
  fs::create_directories(game);
  fs::copy_file(RobustTest::GameBinary(), game / "tumblekick");
  fs::copy(fs::path(TK_SOURCE_DIR) / "content", game / "content", fs::copy_options::recursive);
  for (const auto& entry : fs::recursive_directory_iterator(game))
    fs::permissions(entry.path(), fs::perms::others_read | fs::perms::group_read,
                    fs::perm_options::add);
  fs::permissions(game, fs::perms::all);
  pid_t pid = ::fork();
  if (pid == 0) {
    BecomeNobody();
    ::_exit(::access((game / "tumblekick").c_str(), X_OK) == 0 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? game : fs::path();
}

class BadDataFolderTest : public testing::TestWithParam<BadFolder> {};

// Two bot levels on each bad folder. Refused: nothing but the one line, a non-zero code.
// Played on: both levels won in memory (the status line shows level 3), the warning once.
TEST_P(BadDataFolderTest, OneClearMessageAndAnExitOrPlayOnWithTheLevelKeptInMemory) {
  const BadFolder& c = GetParam();
  TestSupport::TempDir root(std::string("bad-") + c.name);
  fs::permissions(root.Path(), fs::perms::all);  // another user may need to reach inside
  std::string dir = c.make(root.Path());
  if (dir.empty()) GTEST_SKIP() << "cannot be set up here";
  std::vector<std::string> args{"--headless", "--bot", "--levels",   "2",
                                "--seed",     "4",     "--data-dir", dir};
  fs::path binary;
  if (c.anotherUser && ::getuid() == 0) {
    fs::path game = CopyGameForNobody(root.Path());
    if (game.empty())
      GTEST_SKIP() << "nobody cannot reach " << root.Path() << " (the temporary folder)";
    binary = game / "tumblekick";
    args.insert(args.end(), {"--content", (game / "content").string()});
  }
  GameProcess game(args, "", c.inChild, binary);
  std::string out = game.Output();
  int code = game.ExitCode();
  ::umount((root.Path() / "disk").c_str());
  bool refused = code != 0 && Lines(out) == 1;
  if (c.outcome == Outcome::RefuseOrPlayOn && refused) {
    EXPECT_NE(out.find(c.mentions), std::string::npos) << out;
    EXPECT_EQ(code, 2) << out;
    return;
  }
  ASSERT_EQ(code, 0) << "neither a clean refusal nor play: " << out;
  EXPECT_NE(out.find("levels: 2 ended, 2 won"), std::string::npos) << out;
  EXPECT_NE(out.find("level 3,"), std::string::npos) << "the wins were kept in memory: " << out;
  EXPECT_EQ(Count(out, "settings could not be saved"), c.savesFail ? 1 : 0)
      << "one warning, not one per save: " << out;
  EXPECT_NE(out.find(c.mentions), std::string::npos) << out;
}

std::string FileInPlace(const fs::path& root) {
  std::ofstream(root / "data") << "not a folder";
  return (root / "data").string();
}

std::string UnderAFile(const fs::path& root) {
  std::ofstream(root / "data") << "not a folder";
  return (root / "data" / "saves").string();
}

std::string ReadOnly(const fs::path& root) {
  fs::create_directories(root / "data");
  fs::permissions(root / "data", fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
  // Root writes anywhere: the game runs as nobody then, and needs to read its content.
  if (::getuid() == 0 && !::getpwnam("nobody")) return "";
  return (root / "data").string();
}

std::string SettingsFileIsAFolder(const fs::path& root) {
  fs::create_directories(root / "data" / "settings.json");
  return (root / "data").string();
}

std::string FullTmpfs(const fs::path& root) {
  // Only where this process may mount (root in a container that allows it); unmounted by
  // the test.
  fs::path disk = root / "disk";
  fs::create_directories(disk);
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) return "";
  std::ofstream fill(disk / "fill", std::ios::binary);
  std::string block(4096, 'x');
  while (fill.write(block.data(), static_cast<std::streamsize>(block.size())) && fill.flush()) {
  }
  return disk.string();
}

std::string EmptyFolder(const fs::path& root) {
  fs::create_directories(root / "data");
  return (root / "data").string();
}

/// Every file write of the game fails as on a full disk (EFBIG instead of ENOSPC).
void NoRoomForFiles() {
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit none{0, 0};
  ::setrlimit(RLIMIT_FSIZE, &none);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadDataFolderTest,
    testing::Values(
        BadFolder{"AFileWhereTheFolderShouldBe", FileInPlace, Outcome::RefuseOrPlayOn, "data", {}},
        BadFolder{"AFolderUnderAFile", UnderAFile, Outcome::RefuseOrPlayOn, "data", {}},
        BadFolder{"NoWritePermission", ReadOnly, Outcome::RefuseOrPlayOn, "data", BecomeNobody,
                  true, true},
        // Read as a damaged file: moved aside with a warning, and the saves go on.
        BadFolder{"TheSettingsFileIsAFolder",
                  SettingsFileIsAFolder,
                  Outcome::PlayOn,
                  "settings.json is corrupt",
                  {},
                  false},
        BadFolder{"AFullDisk", FullTmpfs, Outcome::PlayOn, "No space left", {}},
        BadFolder{"AFullDiskByAWriteLimit", EmptyFolder, Outcome::PlayOn, "File too large",
                  NoRoomForFiles}),
    [](const testing::TestParamInfo<BadFolder>& info) { return std::string(info.param.name); });

}  // namespace
