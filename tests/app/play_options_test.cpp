#include <gmock/gmock.h>

#include "app/options.hpp"

namespace {

using testing::HasSubstr;

App::ParseResult Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "tumblekick");
  return App::ParseCommandLine(args);
}

TEST(PlayOptionsTest, HelpListsEveryPlayFlag) {
  App::ParseResult r = Parse({"--help"});
  for (const char* flag : {"--level", "--bot", "--levels", "--record", "--replay", "--report",
                           "--balance", "--balance-out", "--scene", "--level-time-limit", "--jobs",
                           "--balance-shard", "--balance-merge"})
    EXPECT_THAT(r.output, HasSubstr(flag));
}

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
  EXPECT_EQ(b.options.jobs, 0) << "one worker per core";
  EXPECT_EQ(b.options.balanceShards, 0) << "the whole balance";
  EXPECT_FALSE(b.options.botSkillGiven) << "every skill";
  App::ParseResult s =
      Parse({"--balance", "5", "--jobs", "4", "--balance-shard", "2/3", "--bot-skill", "novice"});
  ASSERT_FALSE(s.exitCode) << s.output;
  EXPECT_EQ(s.options.jobs, 4);
  EXPECT_EQ(s.options.balanceShard, 2);
  EXPECT_EQ(s.options.balanceShards, 3);
  EXPECT_TRUE(s.options.botSkillGiven);
  App::ParseResult m = Parse({"--balance-merge", "a", "b", "--balance-out", "o"});
  ASSERT_FALSE(m.exitCode) << m.output;
  EXPECT_EQ(m.options.balanceMerge, (std::vector<std::string>{"a", "b"}));
  App::ParseResult d = Parse({});
  EXPECT_EQ(d.options.startLevel, -1) << "no --level keeps the stored level";
}

TEST(PlayOptionsTest, ContradictoryOrBadPlayFlagsFail) {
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
    EXPECT_NE(*r.exitCode, 0) << testing::PrintToString(bad);
  }
}

}  // namespace
