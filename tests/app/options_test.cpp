/*
 * Feeds argument lists to `Parse` and checks the three ways it can come out: help with exit code
 * 0, a one-line refusal, or filled options with no exit code. An unset `exitCode` is what tells
 * the caller to go on. The path checks run against a scratch folder, so refusals that depend on
 * the disk can be provoked for real.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.hpp"
#include "tests/app/command_line_support.hpp"

using CommandLineTest::Parse;
using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

TEST(OptionsTest, HelpListsEveryFlagAndExitsZero) {
  App::ParseResult r = Parse({"--help"});
  ASSERT_TRUE(r.exitCode);
  EXPECT_EQ(*r.exitCode, 0);
  for (const char* flag : {"--help", "--version", "--headless", "--frames", "--seed", "--data-dir",
                           "--content", "--analytics-log", "--validate", "--fps", "--screenshot",
                           "--mute", "--verbose", "--frame-stats"})
    EXPECT_THAT(r.output, HasSubstr(flag));
}

struct BadLine {
  std::vector<std::string> args;
  std::string says;  ///< Part of the one line, after the flag.
};

// Rows that need no special rights go through one table; the two that need an unwritable folder
// come after it.
TEST(OptionsTest, EachBadCommandLineGetsOneLineNamingTheFlagAndExitsTwo) {
  TestSupport::TempDir scratch;
  const fs::path& dir = scratch.Path();
  std::string file = (dir / "a-file").string();
  std::ofstream(file) << "x";
  // With mode 0500 the folder can be listed and entered, but nothing can be created in it.
  fs::path locked = dir / "locked";
  fs::create_directories(locked);
  ::chmod(locked.c_str(), 0500);
  bool root = ::access(locked.c_str(), W_OK) == 0;  // root writes anywhere
  // The wording depends on how a value fails: -3 and 99999999999 are whole numbers and get the
  // range message, while abc and 1e3 are refused as not whole. 18446744073709551616 is 2^64, one
  // more than the largest seed.
  const std::vector<BadLine> cases = {
      {{"--bogus"}, "--bogus: unknown flag"},
      {{"--frames", "abc"}, "--frames: 'abc' is not a whole number (0 to 2147483647)"},
      {{"--frames", "-3"}, "--frames: -3 is out of range"},
      {{"--frames", "1e3"}, "--frames: '1e3' is not a whole number"},
      {{"--frames", "99999999999"}, "--frames: 99999999999 is out of range"},
      {{"--fps", "0"}, "--fps: 0 is out of range (1 to 1000)"},
      {{"--seed", "x"}, "--seed: 'x' is not a whole number"},
      {{"--seed", "-1"}, "--seed: -1 is out of range (0 to 18446744073709551615)"},
      {{"--seed", "18446744073709551616"}, "--seed: 18446744073709551616 is out of range"},
      {{"--frames"}, "--frames: needs a value"},
      {{"--frames", "1", "--frames", "2"}, "--frames: given more than once"},
      {{"level2"}, "level2: unexpected argument"},
      {{"--data-dir", file}, "--data-dir: " + file + " is a file, not a folder"},
      {{"--data-dir", file + "/below"}, "is a file, not a folder"},
      {{"--analytics-log", (dir / "none" / "a.jsonl").string()}, "--analytics-log: no folder"},
      {{"--analytics-log", dir.string()}, "--analytics-log: " + dir.string() + " is a folder"},
      {{"--content", (dir / "none").string()}, "--content: no folder"},
      {{"--validate", (dir / "none").string()}, "--validate: no folder"},
  };
  for (const BadLine& c : cases) {
    // All rows share the assertions below, so the first argument is added to a failure to show
    // which row it was.
    SCOPED_TRACE(c.args[0]);
    App::ParseResult r = Parse(c.args);
    CommandLineTest::ExpectOneLineRefusal(r, c.says);
    EXPECT_THAT(r.output, testing::StartsWith("tumblekick: "));
    EXPECT_THAT(r.output, testing::EndsWith("(see --help)\n"));
    // A space must stand between a colon and an absolute path: `: /tmp` passes, `:/tmp` fails.
    EXPECT_THAT(r.output, testing::Not(HasSubstr(":/"))) << r.output;
  }
  // Root can write in spite of the mode, so neither refusal would come and the block is skipped.
  if (!root) {
    App::ParseResult r = Parse({"--analytics-log", (locked / "a.jsonl").string()});
    ASSERT_TRUE(r.exitCode);
    EXPECT_THAT(r.output, HasSubstr("cannot be written"));
    // `saves` does not exist yet, so the message names `locked`, the folder it would have to be
    // made in.
    r = Parse({"--data-dir", (locked / "saves").string()});
    ASSERT_TRUE(r.exitCode);
    EXPECT_THAT(r.output, HasSubstr("--data-dir: " + locked.string() + " cannot be written"));
  }
  ::chmod(locked.c_str(), 0700);
}

TEST(OptionsTest, ValuesAreParsed) {
  TestSupport::TempDir scratch;
  const fs::path& dir = scratch.Path();
  // The seed is 2^64 - 1, the top of its range, which a signed 64-bit type could not hold.
  // `--validate` stands right before `-v` to show that its folder is optional: the flag is set,
  // `validateDir` stays empty and `-v` still counts as verbose.
  App::ParseResult r =
      Parse({"--headless", "--frames", "600", "--seed", "18446744073709551615", "--data-dir",
             (dir / "new" / "saves").string(), "--analytics-log", (dir / "a.jsonl").string(),
             "--fps", "30", "--mute", "--frame-stats", "--validate", "-v"});
  ASSERT_FALSE(r.exitCode) << r.output;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 600);
  EXPECT_EQ(r.options.seed, 18446744073709551615u);
  EXPECT_TRUE(r.options.seedGiven);
  EXPECT_EQ(r.options.dataDir, (dir / "new" / "saves").string());
  EXPECT_EQ(r.options.analyticsLog, (dir / "a.jsonl").string());
  EXPECT_EQ(r.options.fps, 30);
  EXPECT_TRUE(r.options.mute);
  EXPECT_TRUE(r.options.verbose);
  EXPECT_TRUE(r.options.frameStats);
  EXPECT_TRUE(r.options.validate);
  EXPECT_TRUE(r.options.validateDir.empty());
  EXPECT_FALSE(fs::exists(dir / "new")) << "checking a folder does not make it";
  // An empty command line is valid and leaves the switches off, which shows that the true values
  // above came from the flags.
  App::ParseResult plain = Parse({});
  ASSERT_FALSE(plain.exitCode);
  EXPECT_FALSE(plain.options.seedGiven);
  EXPECT_FALSE(plain.options.mute);
  EXPECT_FALSE(plain.options.verbose);
  EXPECT_FALSE(plain.options.frameStats);
  // Zero is the lower end of the seed range and is accepted, whereas -1 is refused above.
  EXPECT_EQ(Parse({"--seed", "0"}).options.seed, 0u);
}

}  // namespace
