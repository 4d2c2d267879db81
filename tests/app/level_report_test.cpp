/*
 * Plays levels headless through `PlayRun` and checks what is known about each of them afterwards,
 * first in the JSON report on disk and then in the session's own tracker. Both tests keep one
 * order: start, play, `Finish`, and only then look at results. Stdout is captured around `Finish`,
 * which prints its summary there.
 */
#include "app/level_report.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/settings_store.hpp"
#include "support/temp_dir.hpp"
#include "tests/app/play_test_support.hpp"

namespace {

using PlayTest::PlayRun;
using TestSupport::TempDir;

TEST(LevelReportTest, ABotRunFromLevelFiveReportsEachLevelAndNullsWhatTheSceneCannotTell) {
  TempDir dir("report");
  App::Options o;
  o.headless = true;
  o.bot = true;
  o.levels = 2;
  o.seed = 4;
  o.startLevel = 5;
  o.dataDir = dir.File("data");
  o.reportFile = dir.File("report.json");
  PlayRun run(o);
  std::string error;
  ASSERT_TRUE(run.Start(error)) << error;
  EXPECT_EQ(run.world->Get<Engine::SettingsStore>().GetInt("CurrentLevel", -1), 5);
  // A ceiling of 36000 frames, ten minutes at 60 frames a second; `Play` returns earlier once the
  // session ends.
  run.Play(60 * 60 * 10);
  testing::internal::CaptureStdout();
  EXPECT_EQ(run.session.Finish(*run.world), 0);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("state hash: "), std::string::npos);
  EXPECT_NE(out.find("levels: 2 ended, 2 won"), std::string::npos) << out;

  nlohmann::json report = nlohmann::json::parse(std::ifstream(o.reportFile));
  // Fatal on a mismatch, as the loop below indexes two entries.
  ASSERT_EQ(report["levels"].size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const nlohmann::json& level = report["levels"][i];
    EXPECT_EQ(level["number"], 5 + i);
    EXPECT_EQ(level["result"], "win");
    EXPECT_GT(level["frames"].get<int>(), 0);
    // A boss's slow motion makes game time run slower than the frames; never faster.
    EXPECT_GT(level["gameSeconds"].get<double>(), 0);
    // 600 frames allow at most 10.02 seconds; the slack of 0.02 is a little more than one frame.
    EXPECT_LE(level["gameSeconds"].get<double>(), level["frames"].get<int>() / 60.0 + 0.02);
    EXPECT_GE(level["stars"].get<int>(), 0);
    EXPECT_LE(level["stars"].get<int>(), 3);
    EXPECT_LE(level["kills"].get<int>(), level["enemies"].get<int>());
    for (const char* key : {"kind", "sections", "coins", "powerUps", "enemies", "kills", "stars"})
      EXPECT_TRUE(level.contains(key)) << key;
    // A null kind means the scene cannot tell what sort of level it is, so sections and coins must
    // be null too, with a note saying why.
    if (level["kind"].is_null()) {
      EXPECT_EQ(level["kills"], level["enemies"]) << "the demo is won by reaching every target";
      EXPECT_TRUE(level["sections"].is_null());
      EXPECT_TRUE(level["coins"].is_null());
      EXPECT_FALSE(report["notes"].empty()) << "the nulls are explained";
    } else {
      EXPECT_EQ(level["kind"], "ordinary") << "levels 5 and 6 lie past the tutorial ones";
      EXPECT_EQ(level["sections"], 3);
      // Fatal on a mismatch, because index 2, the closing section, is read below.
      ASSERT_EQ(level["sectionTemplates"].size(), 3u);
      for (const auto& name : level["sectionTemplates"])
        EXPECT_NE(name.get<std::string>().find("sections/"), std::string::npos) << name;
      EXPECT_NE(level["sectionTemplates"][2].get<std::string>().find("end_"), std::string::npos);
      EXPECT_GE(level["coins"].get<int>(), 0);
      EXPECT_GE(level["powerUps"].get<int>(), 0);
    }
  }
}

TEST(LevelReportTest, AnUnfinishedLevelIsReportedAsSuch) {
  TempDir dir("unfinished");
  App::Options o;
  o.headless = true;
  // Half a second of play without a bot, too short for the level to end.
  o.frames = 30;
  o.dataDir = dir.File("data");
  PlayRun run(o);
  std::string error;
  ASSERT_TRUE(run.Start(error)) << error;
  run.Play(30);
  testing::internal::CaptureStdout();
  run.session.Finish(*run.world);
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(run.session.Tracker().Levels().size(), 1u);
  EXPECT_EQ(run.session.Tracker().Levels()[0].result, "unfinished");
  // The level is listed although it does not count as ended: one entry, zero ended.
  EXPECT_EQ(run.session.Tracker().Ended(), 0);
}

}  // namespace
