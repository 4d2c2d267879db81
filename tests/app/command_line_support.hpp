#pragma once
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/options.hpp"

namespace CommandLineTest {

/// What `args`, typed after the program's name, parse to.
inline App::ParseResult Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "tumblekick");
  return App::ParseCommandLine(args);
}

/// A refused command line: exit code 2 and a single line that says `says`.
inline void ExpectOneLineRefusal(const App::ParseResult& r, const std::string& says) {
  ASSERT_TRUE(r.exitCode) << says;
  EXPECT_EQ(*r.exitCode, 2) << r.output;
  EXPECT_THAT(r.output, testing::HasSubstr(says));
  EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

}  // namespace CommandLineTest
