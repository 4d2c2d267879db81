/*
 * Checks an integer setting along its whole path: written, re-read by a fresh object, and re-read
 * by a second world on the same folder. SetUp attaches the world's store to a per-test folder
 * before a PlayerInt is made, so reads and writes go there.
 */
#include <gmock/gmock.h>

#include <unordered_set>

#include "framework/persistence/player_int.hpp"
#include "framework/settings_folder.hpp"
#include "support/world_fixture.hpp"

using Orvessa::Internal::Persistence::PlayerInt;

namespace {

class PlayerIntTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    folder.Attach(W());
  }
  TestSupport::SettingsFolder folder;
};

TEST_F(PlayerIntTest, FreshInstallHoldsTheDefault) {
  PlayerInt level("CurrentLevel", 0);
  EXPECT_EQ(level.Value(), 0);
  EXPECT_EQ(PlayerInt("Other", 7).Value(), 7);
}

TEST_F(PlayerIntTest, SetReachesTheStoreAndDiskAtOnce) {
  PlayerInt("CurrentLevel", 0).Set(3);
  EXPECT_EQ(PlayerInt("CurrentLevel", 0).Value(), 3);
  // A new run of the game: a new world with a new store on the same folder.
  Engine::World nextRun;
  folder.Attach(nextRun);
  PlayerInt reread("CurrentLevel", 0);
  EXPECT_EQ(reread.Value(), 3);
  EXPECT_EQ(static_cast<int>(reread), 3);
  EXPECT_EQ(reread.ToString(), "3");
}

TEST_F(PlayerIntTest, EqualityAndHashFollowTheKeyOnly) {
  PlayerInt a("CurrentLevel", 1), b("CurrentLevel", 2), c("Other", 1);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == c);
  std::hash<PlayerInt> hash;
  EXPECT_EQ(hash(a), hash(b));
  EXPECT_EQ(hash(PlayerInt("", 0)), 0u);
  std::unordered_set<PlayerInt> keys{a, b, c};
  EXPECT_EQ(keys.size(), 2u);
}

TEST_F(PlayerIntTest, NegativeAndLargeValuesRoundTrip) {
  // The default of 5 is none of the values tried, so a lost write cannot pass. The smallest int is
  // spelled -2147483647 - 1 because 2147483648 does not fit an int.
  for (int v : {-1, 0, 2147483647, -2147483647 - 1}) {
    PlayerInt("Value", 0).Set(v);
    EXPECT_EQ(PlayerInt("Value", 5).Value(), v);
  }
}

}  // namespace
