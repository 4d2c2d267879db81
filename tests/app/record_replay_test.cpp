/*
 * Plays a seeded three-level bot run while recording it to a file, then feeds that file to a
 * second run and expects the same final state hash. The recorded run sits in its own block, so it
 * is destroyed before the replay starts; its file and its hash carry over.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/recorder.hpp"
#include "app/state_hash.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "support/temp_dir.hpp"
#include "tests/app/play_test_support.hpp"

namespace {

using PlayTest::PlayRun;
using TestSupport::TempDir;

App::Options BotOptions(const TempDir& dir, const std::string& data) {
  App::Options o;
  o.headless = true;
  o.seed = 11;
  o.bot = true;
  o.levels = 3;
  o.dataDir = dir.File(data);
  return o;
}

TEST(RecordReplayTest, ARecordedBotRunOfThreeLevelsReplaysToTheSameHash) {
  TempDir dir("replay-three");
  App::Options o = BotOptions(dir, "record");
  o.recordFile = dir.File("run.tkr");
  uint64_t recordedHash = 0;
  {
    PlayRun run(o);
    std::string error;
    ASSERT_TRUE(run.Start(error)) << error;
    run.Play(60 * 60 * 10);
    ASSERT_EQ(run.session.Tracker().Ended(), 3);
    EXPECT_EQ(run.session.Finish(*run.world), 0);
    recordedHash = App::StateHash(*run.world);
  }
  // Seed, bot and level count stay unset here, so the three ended levels have to come from what
  // the recording holds.
  App::Options r;
  r.headless = true;
  r.replayFile = o.recordFile;
  r.dataDir = dir.File("replay");
  PlayRun replay(r);
  std::string error;
  ASSERT_TRUE(replay.Start(error)) << error;
  replay.Play(60 * 60 * 10);
  EXPECT_EQ(replay.session.Tracker().Ended(), 3);
  EXPECT_EQ(App::HexHash(App::StateHash(*replay.world)), App::HexHash(recordedHash));
  EXPECT_EQ(replay.session.Finish(*replay.world), 0);
}

}  // namespace
