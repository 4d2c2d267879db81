/*
 * Checks the general command line flags by parsing argument lists and looking at the result. A set
 * exitCode means the program should stop and print the output; an unset one means the options are
 * ready to use.
 */
#include <gmock/gmock.h>

#include "app/options.hpp"

using App::ParseCommandLine;
using testing::HasSubstr;

namespace {

// Puts a program name in front, as in a real argument list, so the tests pass only the flags.
App::ParseResult Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "tumblekick");
  return ParseCommandLine(args);
}

TEST(OptionsTest, HelpListsEveryFlagAndExitsZero) {
  App::ParseResult r = Parse({"--help"});
  ASSERT_TRUE(r.exitCode);
  EXPECT_EQ(*r.exitCode, 0);
  for (const char* flag : {"--help", "--version", "--headless", "--frames", "--seed", "--data-dir",
                           "--content", "--analytics-log", "--validate", "--fps", "--screenshot"})
    EXPECT_THAT(r.output, HasSubstr(flag));
}

TEST(OptionsTest, UnknownOrBadFlagPrintsUsageAndFails) {
  // The first entry names its type because the nested brace lists after it give the compiler
  // nothing to deduce one from.
  for (std::vector<std::string> bad :
       {std::vector<std::string>{"--bogus"}, {"--frames", "-3"}, {"--fps", "0"}, {"--seed", "x"}}) {
    App::ParseResult r = Parse(bad);
    ASSERT_TRUE(r.exitCode) << bad[0];
    EXPECT_NE(*r.exitCode, 0) << bad[0];
    EXPECT_THAT(r.output, HasSubstr("Usage:")) << bad[0];
  }
}

TEST(OptionsTest, ValuesAreParsed) {
  App::ParseResult r = Parse({"--headless", "--frames", "600", "--seed", "7", "--data-dir",
                              "/tmp/d", "--analytics-log", "a.jsonl", "--validate"});
  ASSERT_FALSE(r.exitCode) << r.output;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 600);
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_TRUE(r.options.seedGiven);
  EXPECT_EQ(r.options.dataDir, "/tmp/d");
  EXPECT_EQ(r.options.analyticsLog, "a.jsonl");
  EXPECT_TRUE(r.options.validate);
  EXPECT_TRUE(r.options.validateDir.empty());
  // seedGiven tells a seed typed by the user from the default one.
  EXPECT_FALSE(Parse({}).options.seedGiven);
}

}  // namespace
