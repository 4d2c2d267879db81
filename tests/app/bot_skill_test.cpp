/*
 * Checks the skill levels of the bot: their names on the command line, the order of their
 * profiles, and the hand that turns decided directions into acted ones. The hand is called once
 * per frame with a direction, or none, and the current time; it answers with what the bot does at
 * that moment, delayed and strayed according to the profile. Its straying comes from a seed, so
 * runs can be compared exactly.
 */
#include "app/bot_skill.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "app/options.hpp"

namespace {

using App::BotHand;
using App::BotSkill;
using App::ProfileOf;
using Engine::Vec2;

constexpr double kFrame = 1.0 / 60.0;

// Puts a program name in front, as a real command line has, and hands back the exit code apart
// from the options. An empty exit code means the arguments were accepted.
App::Options ParseSkill(std::vector<std::string> args, std::optional<int>& exitCode) {
  args.insert(args.begin(), "tumblekick");
  App::ParseResult r = App::ParseCommandLine(args);
  exitCode = r.exitCode;
  return r.options;
}

TEST(BotSkillTest, NamesParseBothWaysAndTheFlagTakesOnlyThem) {
  for (BotSkill skill : {BotSkill::Novice, BotSkill::Casual, BotSkill::Expert}) {
    EXPECT_EQ(App::ParseBotSkill(App::BotSkillName(skill)), skill);
    std::optional<int> exitCode;
    App::Options o = ParseSkill({"--bot", "--bot-skill", App::BotSkillName(skill)}, exitCode);
    EXPECT_FALSE(exitCode) << App::BotSkillName(skill);
    EXPECT_EQ(o.botSkill, skill);
  }
  // Near misses: nothing at all, a capital letter with a trailing space, a different word and a
  // number. Names must match exactly.
  for (const char* bad : {"", "Expert ", "pro", "1"}) {
    EXPECT_FALSE(App::ParseBotSkill(bad)) << bad;
    std::optional<int> exitCode;
    ParseSkill({"--bot", "--bot-skill", bad}, exitCode);
    EXPECT_TRUE(exitCode && *exitCode != 0) << bad;
  }
  std::optional<int> exitCode;
  EXPECT_EQ(ParseSkill({"--bot"}, exitCode).botSkill, BotSkill::Expert) << "the default";
}

TEST(BotSkillTest, ProfilesGrowWorseFromExpertToNovice) {
  App::BotSkillProfile novice = ProfileOf(BotSkill::Novice);
  App::BotSkillProfile casual = ProfileOf(BotSkill::Casual);
  App::BotSkillProfile expert = ProfileOf(BotSkill::Expert);
  EXPECT_GE(novice.reactionSeconds, 0.25f);
  EXPECT_GT(novice.steerNoise, 0);
  EXPECT_LT(novice.lookAhead, expert.lookAhead);
  EXPECT_GT(novice.reactionSeconds, casual.reactionSeconds);
  EXPECT_GT(casual.reactionSeconds, expert.reactionSeconds);
  EXPECT_GT(novice.steerNoise, casual.steerNoise);
  EXPECT_GT(casual.steerNoise, expert.steerNoise);
  EXPECT_LT(novice.lookAhead, casual.lookAhead);
  EXPECT_LT(casual.lookAhead, expert.lookAhead);
}

/// Seconds from a turn being decided until the hand's direction first points the new way.
double SecondsToTurn(BotSkill skill, uint64_t seed) {
  BotHand hand(ProfileOf(skill), seed);
  double t = 0;
  // A second of steering straight ahead fills the hand's delay, so a late hand still has an old
  // direction to act on when the turn comes.
  for (int i = 0; i < 60; ++i, t += kFrame) hand.Act(Vec2(0, 1), t);
  double decidedAt = t;
  for (int i = 0; i < 120; ++i, t += kFrame) {
    std::optional<Vec2> acted = hand.Act(Vec2(1, 0), t);
    // 0.7 is about the sine of 45 degrees, so the hand counts as turned once it points roughly
    // halfway to the new direction, even if noise bends it.
    if (acted && acted->x > 0.7f) return t - decidedAt;
  }
  // No turn within two seconds. The huge value fails the upper bound in the test instead of
  // passing for a quick reaction.
  return 1e9;
}

TEST(BotSkillTest, ANoviceReactsLateAnExpertAtOnce) {
  for (uint64_t seed : {1u, 2u, 17u}) {
    EXPECT_EQ(SecondsToTurn(BotSkill::Expert, seed), 0) << "seed " << seed;
    EXPECT_GE(SecondsToTurn(BotSkill::Novice, seed), 0.25) << "seed " << seed;
    EXPECT_LT(SecondsToTurn(BotSkill::Novice, seed), 0.5) << "seed " << seed;
    EXPECT_GT(SecondsToTurn(BotSkill::Novice, seed), SecondsToTurn(BotSkill::Casual, seed));
  }
}

TEST(BotSkillTest, AnExpertHandIsExactAndANovicesStraysWithinItsNoiseTheSameWayEachRun) {
  BotHand expert(ProfileOf(BotSkill::Expert), 5);
  BotHand novice(ProfileOf(BotSkill::Novice), 5);
  BotHand twin(ProfileOf(BotSkill::Novice), 5);
  BotHand other(ProfileOf(BotSkill::Novice), 6);
  float noise = ProfileOf(BotSkill::Novice).steerNoise;
  float largest = 0;
  bool differs = false;
  double t = 0;
  for (int i = 0; i < 600; ++i, t += kFrame) {
    Vec2 decided(0, 1);
    EXPECT_EQ(expert.Act(decided, t), decided);
    // Asked at the same time as the call before it, which works because an expert's answer does
    // not wait for earlier input.
    EXPECT_FALSE(expert.Act(std::nullopt, t)) << "letting go stays letting go";
    std::optional<Vec2> a = novice.Act(decided, t), b = twin.Act(decided, t);
    std::optional<Vec2> c = other.Act(decided, t);
    ASSERT_EQ(a.has_value(), b.has_value());
    // The novice has nothing to act on until its reaction time has passed.
    if (!a) continue;
    EXPECT_EQ(*a, *b) << "same seed, same hand";
    differs = differs || *a != *c;
    // With x first, atan2 measures the angle away from (0, 1), the decided direction, so no
    // straying gives 0.
    float angle = std::abs(std::atan2(a->x, a->y));
    EXPECT_LE(angle, noise + 1e-4f);
    largest = std::max(largest, angle);
  }
  // Without this lower bound a hand that never strayed would pass the limit above.
  EXPECT_GT(largest, noise * 0.5f) << "the novice does stray";
  EXPECT_TRUE(differs) << "another seed strays otherwise";
}

TEST(BotSkillTest, ResetForgetsWhatWasPending) {
  BotHand hand(ProfileOf(BotSkill::Novice), 1);
  double t = 0;
  for (int i = 0; i < 60; ++i, t += kFrame) hand.Act(Vec2(0, 1), t);
  hand.Reset();
  // Without the reset the hand would still act on the forward direction from the second before.
  EXPECT_FALSE(hand.Act(Vec2(1, 0), t)) << "nothing seen long enough ago yet";
}

}  // namespace
