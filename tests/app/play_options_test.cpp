/*
 * Checks the flags for playing, recording, replaying and balancing on the parser alone; no level
 * is ever played. Accepted lines are compared option by option, and refused ones come in two
 * strengths: some need only a nonzero exit code, others also the text of their single line. Output
 * paths are tried against a scratch folder, since the parser looks at the disk before it accepts
 * them.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.hpp"
#include "tests/app/command_line_support.hpp"

namespace {

using CommandLineTest::Parse;
using testing::HasSubstr;

TEST(PlayOptionsTest, HelpListsEveryPlayFlag) {
  App::ParseResult r = Parse({"--help"});
  for (const char* flag : {"--level", "--bot", "--levels", "--record", "--replay", "--report",
                           "--balance", "--balance-out", "--scene", "--level-time-limit", "--jobs",
                           "--balance-shard", "--balance-merge"})
    EXPECT_THAT(r.output, HasSubstr(flag));
}

// Several short command lines are used instead of one long one because some of these flags exclude
// each other, as `--report` and `--balance` do.
TEST(PlayOptionsTest, ValuesAreParsed) {
  App::ParseResult r = Parse({"--headless", "--level", "12", "--bot", "--levels", "3", "--record",
                              "a.tkr", "--report", "r.json", "--scene", "scenes/demo.json"});
  ASSERT_FALSE(r.exitCode) << r.output;
  EXPECT_EQ(r.options.startLevel, 12);
  EXPECT_TRUE(r.options.bot);
  EXPECT_EQ(r.options.levels, 3);
  EXPECT_EQ(r.options.recordFile, "a.tkr");
  EXPECT_EQ(r.options.reportFile, "r.json");
  EXPECT_EQ(r.options.scene, "scenes/demo.json");
  App::ParseResult b = Parse({"--balance", "50", "--balance-out", "out"});
  ASSERT_FALSE(b.exitCode) << b.output;
  EXPECT_EQ(b.options.balanceRuns, 50);
  EXPECT_EQ(b.options.balanceOut, "out");
  // Zero can stand for "not given" here, as an explicit `--jobs 0` is refused.
  EXPECT_EQ(b.options.jobs, 0) << "one worker per core";
  EXPECT_EQ(b.options.balanceShards, 0) << "the whole balance";
  EXPECT_FALSE(b.options.botSkillGiven) << "every skill";
  // `2/3` is split into shard 2 of 3. Shards count from 1, so the test below expects `0/4` and
  // `5/4` to fail, and `1/4x` as well for its trailing text.
  App::ParseResult s =
      Parse({"--balance", "5", "--jobs", "4", "--balance-shard", "2/3", "--bot-skill", "novice"});
  ASSERT_FALSE(s.exitCode) << s.output;
  EXPECT_EQ(s.options.jobs, 4);
  EXPECT_EQ(s.options.balanceShard, 2);
  EXPECT_EQ(s.options.balanceShards, 3);
  EXPECT_TRUE(s.options.botSkillGiven);
  // `--balance-merge` collects the arguments up to the next flag, so `a` and `b` both belong to it
  // and `o` does not.
  App::ParseResult m = Parse({"--balance-merge", "a", "b", "--balance-out", "o"});
  ASSERT_FALSE(m.exitCode) << m.output;
  EXPECT_EQ(m.options.balanceMerge, (std::vector<std::string>{"a", "b"}));
  App::ParseResult d = Parse({});
  // -1 cannot clash with a level asked for, since `--level` refuses negative numbers.
  EXPECT_EQ(d.options.startLevel, -1) << "no --level keeps the stored level";
}

TEST(PlayOptionsTest, ContradictoryOrBadPlayFlagsFail) {
  // Only the first row spells out its type: the element type of the list is deduced from it, and
  // the other braces are then converted to it.
  for (std::vector<std::string> bad : {
           std::vector<std::string>{"--replay", "a", "--record", "b"},
           {"--replay", "a", "--bot"},
           {"--replay", "a", "--level", "2"},
           {"--replay", "a", "--seed", "3"},
           {"--balance", "5", "--replay", "a"},
           {"--balance-out", "dir"},
           {"--level", "-1"},
           {"--levels", "0"},
           {"--balance", "0"},
           {"--balance", "5", "--jobs", "0"},
           {"--jobs", "4"},
           {"--balance", "5", "--balance-shard", "5/4"},
           {"--balance", "5", "--balance-shard", "0/4"},
           {"--balance", "5", "--balance-shard", "x"},
           {"--balance", "5", "--balance-shard", "1/4x"},
           {"--balance-merge", "a"},
           {"--balance-merge", "a", "--balance", "5", "--balance-out", "o"},
       }) {
    App::ParseResult r = Parse(bad);
    ASSERT_TRUE(r.exitCode) << testing::PrintToString(bad);
    // Any nonzero code will do here; the wording of refusals is left to the next test.
    EXPECT_NE(*r.exitCode, 0) << testing::PrintToString(bad);
  }
}

TEST(PlayOptionsTest, EachBadPlayValueOrOutputPathGetsOneLineNamingTheFlagAndExitsTwo) {
  namespace fs = std::filesystem;
  TestSupport::TempDir scratch;
  const fs::path& dir = scratch.Path();
  // `none` is never created, so it serves both as a missing file to read and as a missing folder
  // to write in.
  std::string file = (dir / "a-file").string(), none = (dir / "none").string();
  std::ofstream(file) << "x";
  // The limits differ by flag: 2147483646 would be fine for `--levels` but lies above the
  // 999999999 that `--level` allows. `nan` and `inf` are refused although floating-point parsers
  // commonly accept them. For `file + "/below"` the message names `file`, the part of the path
  // that is in the way.
  struct Case {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"--levels", "0"}, "--levels: must be 1 or more (not 0)"},
      {{"--levels", "99999999999"}, "--levels: must be at most 2147483647 (not 99999999999)"},
      {{"--balance", "0"}, "--balance: must be 1 or more (not 0)"},
      {{"--level", "-3"}, "--level: must be 0 to 999999999 (not -3)"},
      {{"--level", "1.5"}, "--level: must be a whole number, 0 to 999999999 (not '1.5')"},
      {{"--level", "2147483646"}, "--level: must be 0 to 999999999 (not 2147483646)"},
      {{"--level-time-limit", "nan"}, "--level-time-limit: must be a number of seconds above 0"},
      {{"--level-time-limit", "inf"}, "--level-time-limit: must be a number of seconds above 0"},
      {{"--level-time-limit", "-1"}, "--level-time-limit: must be a number of seconds above 0"},
      {{"--balance", "2", "--report", file}, "--report excludes --balance"},
      {{"--replay", dir.string()}, "--replay: " + dir.string() + " is a folder"},
      {{"--replay", none}, "--replay: no file " + none},
      {{"--record", none + "/r.tkr"}, "--record: no folder " + none + " to write it in"},
      {{"--record", dir.string()}, "--record: " + dir.string() + " is a folder"},
      {{"--report", none + "/r.json"}, "--report: no folder " + none + " to write it in"},
      {{"--screenshot", dir.string()}, "--screenshot: " + dir.string() + " is a folder"},
      {{"--balance", "1", "--balance-out", file}, "--balance-out: " + file + " is a file"},
      {{"--balance", "1", "--balance-out", file + "/below"},
       "--balance-out: " + file + " is a file"},
  };
  for (const Case& c : cases) {
    CommandLineTest::ExpectOneLineRefusal(Parse(c.args), c.says);
  }
  // The values and paths here are acceptable on their own; the line is refused because
  // `--balance-out` comes without `--balance`. The second parse drops that flag and must pass,
  // with both output files still absent from an existing folder.
  App::ParseResult ok = Parse({"--level-time-limit", "2.5", "--level", "999999999", "--record",
                               (dir / "new.tkr").string(), "--balance-out", none});
  EXPECT_TRUE(ok.exitCode) << "--balance-out needs --balance";
  ok = Parse({"--level-time-limit", "2.5", "--level", "999999999", "--record",
              (dir / "new.tkr").string(), "--report", (dir / "r.json").string()});
  ASSERT_FALSE(ok.exitCode) << ok.output;
  // 2.5 has an exact binary form, so comparing for equality is sound.
  EXPECT_EQ(ok.options.levelTimeLimit, 2.5);
  // The largest level number allowed, so the upper limit itself is included.
  EXPECT_EQ(ok.options.startLevel, 999999999);
  EXPECT_FALSE(fs::exists(dir / "new.tkr")) << "checking writes nothing";
}

TEST(PlayOptionsTest, HelpPlaceholdersAreTheUsualOnes) {
  App::ParseResult r = Parse({"--help"});
  // This is a plain, case-sensitive substring search over the whole help text, so even an
  // upper-case word such as HINT would fail it because it contains INT.
  for (const char* odd : {"TEXT", "INT", "FLOAT", "POSITIVE"})
    EXPECT_THAT(r.output, testing::Not(HasSubstr(odd))) << r.output;
  for (const char* usual :
       {"--level N", "--levels N", "--record FILE", "--replay FILE", "--report FILE", "--balance N",
        "--balance-out DIR", "--level-time-limit SECONDS"})
    EXPECT_THAT(r.output, HasSubstr(usual));
}

}  // namespace
