/*
 * Checks the coin counter's label and the purse behind it against a settings folder attached for
 * the test: a saved total shows at once, new coins are counted in over time, and the total reaches
 * the store with Bank.
 */
#include <gtest/gtest.h>

#include "engine/platform/settings_store.hpp"
#include "engine/ui/text.hpp"
#include "game/presentation/coin_counter.hpp"
#include "support/world_fixture.hpp"
#include "tests/framework/settings_folder.hpp"

namespace {

class CoinCounterTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    folder.Attach(W());
  }
  CoinCounter& MakeCounter(const std::string& format = "{0}") {
    Engine::GameObject& go = W().CreateObject("Coins");
    Engine::Text& text = go.AddComponent<Engine::Text>();
    CoinCounter& counter = go.AddComponent<CoinCounter>();
    counter.label = &text;
    counter.format = format;
    label = &text;
    return counter;
  }
  CoinPurse& Purse() { return W().Get<CoinPurse>(); }
  Engine::SettingsStore& Store() { return W().Get<Engine::SettingsStore>(); }
  Engine::Text* label = nullptr;
  TestSupport::SettingsFolder folder;
};

TEST_F(CoinCounterTest, TheLabelCountsUpAsCoinsComeIn) {
  // Saved before the counter exists, so that it starts from 40 and has nothing to count up from.
  Store().SetInt(CoinPurse::kCoinsKey, 40);
  CoinCounter& counter = MakeCounter("Coins: {0}");
  Frame();
  EXPECT_EQ(label->text, "Coins: 40") << "what was saved shows at once";
  Purse().Add(3);
  Frame();
  EXPECT_LT(counter.Shown(), 43) << "new coins are counted in, not jumped to";
  RunFor(1);
  EXPECT_EQ(counter.Shown(), 43);
  EXPECT_EQ(label->text, "Coins: 43");
}

TEST_F(CoinCounterTest, CoinsAreBankedInTheSettingsStoreOnlyWhenTheLevelEnds) {
  CoinCounter& counter = MakeCounter();
  Purse().Add(2);
  // Only the 2 counts: taking the -5 as it stands would give -3.
  Purse().Add(0);
  Purse().Add(-5);
  EXPECT_EQ(Purse().Total(), 2) << "nothing and negative amounts add nothing";
  EXPECT_FALSE(Store().HasKey(CoinPurse::kCoinsKey)) << "no disk write per coin";
  counter.Bank();
  EXPECT_EQ(Store().GetInt(CoinPurse::kCoinsKey, -1), 2);
  EXPECT_TRUE(Store().LastWriteSucceeded());
}

TEST_F(CoinCounterTest, ABadSavedTotalGivesASaneCount) {
  // A saved -7 counts as 0, so one more coin makes 1. INT32_MAX stays where it is, since a plain +
  // 1 would overflow a signed int.
  const std::pair<int, int> cases[] = {{-7, 0}, {INT32_MAX, INT32_MAX}};
  for (auto [saved, afterOneMore] : cases) {
    Store().SetInt(CoinPurse::kCoinsKey, saved);
    // A new purse for each case takes up the value just saved.
    CoinPurse purse(W());
    purse.Add(1);
    EXPECT_EQ(purse.Total(), saved < 0 ? 1 : afterOneMore) << saved;
  }
}

}  // namespace
