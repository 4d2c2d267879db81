#include <gmock/gmock.h>

#include "app/options.hpp"

namespace {

using testing::HasSubstr;

App::ParseResult ParsePlay(std::vector<std::string> args) {
  args.insert(args.begin(), "tumblekick");
  return App::ParseCommandLine(args);
}

TEST(PlayOptionsTest, HelpListsEveryPlayFlag) {
  App::ParseResult r = ParsePlay({"--help"});
  for (const char* flag : {"--level", "--bot", "--levels", "--record", "--replay", "--report",
                           "--balance", "--balance-out", "--scene", "--level-time-limit"})
    EXPECT_THAT(r.output, HasSubstr(flag));
}

TEST(PlayOptionsTest, ValuesAreParsed) {
  App::ParseResult r =
      ParsePlay({"--headless", "--level", "12", "--bot", "--levels", "3", "--record", "a.tkr",
                 "--report", "r.json", "--scene", "scenes/demo.json"});
  ASSERT_FALSE(r.exitCode) << r.output;
  EXPECT_EQ(r.options.startLevel, 12);
  EXPECT_TRUE(r.options.bot);
  EXPECT_EQ(r.options.levels, 3);
  EXPECT_EQ(r.options.recordFile, "a.tkr");
  EXPECT_EQ(r.options.reportFile, "r.json");
  EXPECT_EQ(r.options.scene, "scenes/demo.json");
  App::ParseResult b = ParsePlay({"--balance", "50", "--balance-out", "out"});
  ASSERT_FALSE(b.exitCode) << b.output;
  EXPECT_EQ(b.options.balanceRuns, 50);
  EXPECT_EQ(b.options.balanceOut, "out");
  App::ParseResult d = ParsePlay({});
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
       }) {
    App::ParseResult r = ParsePlay(bad);
    ASSERT_TRUE(r.exitCode) << bad[0] << " " << bad[2];
    EXPECT_NE(*r.exitCode, 0) << bad[0] << " " << bad[2];
  }
}

}  // namespace
