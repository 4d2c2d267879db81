/*
 * Runs the balance report end to end and checks what comes out of it. One test goes through
 * `RunBalance`, captures the printed summary and reads the JSON file and the chart back from a
 * temporary folder. The other calls `PlayBalance` directly, with no files to read back, and checks
 * the totals in the result against each other under a small level cap.
 */
#include "app/balance.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "tests/app/play_test_support.hpp"
#include "tests/app/png_test_support.hpp"

namespace {

using PlayTest::TempDir;

TEST(BalanceTest, FreshRunsGiveWinRatesStarsAndDurationsAsJsonAndAChart) {
  TempDir dir("balance");
  App::Options o;
  o.balanceRuns = 1;
  o.balanceOut = dir.File("out");
  testing::internal::CaptureStdout();
  int code = App::RunBalance(o);
  std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(code, 0) << out;
  EXPECT_NE(out.find("win rate"), std::string::npos) << out;
  EXPECT_NE(out.find("mean level duration"), std::string::npos) << out;

  // Parsing a missing or malformed file throws, so the test fails here before a field is compared.
  nlohmann::json j = nlohmann::json::parse(std::ifstream(dir.Path() / "out/balance.json"));
  EXPECT_EQ(j["runs"], 1);
  ASSERT_FALSE(j["levels"].empty());
  EXPECT_EQ(j["levels"][0]["number"], 0);
  EXPECT_EQ(j["levels"][0]["attempts"], 1) << "a run starts at level 0, from an empty store";
  int stars = 0, wins = 0;
  for (const auto& [k, n] : j["starsHistogram"].items()) stars += n.get<int>();
  for (const auto& level : j["levels"]) {
    wins += level["wins"].get<int>();
    EXPECT_GE(level["winRate"].get<double>(), 0);
    EXPECT_LE(level["winRate"].get<double>(), 1);
  }
  EXPECT_EQ(stars, wins) << "one histogram entry per won level";
  EXPECT_GT(j["meanLevelSeconds"].get<double>(), 0);

  std::ifstream png(dir.Path() / "out/balance.png", std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(png), std::istreambuf_iterator<char>()};
  PngTest::Image image = PngTest::Decode(bytes);
  ASSERT_TRUE(image.ok) << image.problem;
  EXPECT_EQ(image.width, 800);
  EXPECT_EQ(image.height, 400);
}

TEST(BalanceTest, AWonLevelRunsUntilTheLevelCapAndNoFurther) {
  App::Options o;
  App::BalanceResult result;
  std::string error;
  ASSERT_TRUE(App::PlayBalance(o, 1, 3, result, error)) << error;
  int attempts = 0;
  for (const auto& level : result.levels) attempts += level.attempts;
  EXPECT_LE(attempts, 3);
  // A timed-out attempt counts as an attempt but not as an ended level: 3 attempts with 1 timeout
  // must give 2 levels ended.
  EXPECT_EQ(result.levelsEnded, attempts - result.timeouts);
}

}  // namespace
