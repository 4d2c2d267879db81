/*
 * Checks the balance tool from numbering its tries to writing its report. A plan turns a job
 * number into a skill, a level and a seed; the jobs are played directly or in shards, and the
 * results, kept in job order, are summarised into one report. Some tests really play levels and
 * compare a try with the ordinary headless run, or one way of splitting the work with another. The
 * others feed in made-up results, so the figures, the merge errors and the written files can be
 * checked without playing.
 */
#include "app/balance.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "app/balance_shards.hpp"
#include "app/balance_workers.hpp"
#include "support/png_test_support.hpp"
#include "support/temp_dir.hpp"
#include "tests/app/play_test_support.hpp"

namespace {

using App::BalancePlan;
using App::BotSkill;
using App::TryResult;
using TestSupport::TempDir;

// Reads the whole file in binary mode, so no line ending is translated. The default-constructed
// iterator marks the end of the stream, and a file that cannot be opened gives an empty string.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Two skills, two levels, a handful of tries: small enough to play in a test.
BalancePlan SmallPlan(int tries) {
  BalancePlan plan;
  plan.skills = {BotSkill::Novice, BotSkill::Expert};
  plan.tries = tries;
  // Both ends count, so levels 3 and 4 with two skills give 4 * tries jobs.
  plan.firstLevel = 3;
  plan.lastLevel = 4;
  return plan;
}

TEST(BalanceTest, JobsNumberSkillsThenLevelsThenTriesEachWithItsOwnSeed) {
  BalancePlan plan = SmallPlan(3);
  // 2 skills * 2 levels * 3 tries = 12. Jobs 0 to 5 are the novice's and 6 to 11 the expert's.
  ASSERT_EQ(plan.JobCount(), 12);
  EXPECT_EQ(plan.SkillOf(0), BotSkill::Novice);
  EXPECT_EQ(plan.SkillOf(6), BotSkill::Expert);
  // Within a skill the tries of one level lie together: jobs 0 to 2 are level 3, jobs 3 to 5 level
  // 4. Job 9 is 6 + 3, the expert's first try at level 4.
  EXPECT_EQ(plan.LevelOf(2), 3);
  EXPECT_EQ(plan.LevelOf(3), 4);
  EXPECT_EQ(plan.LevelOf(9), 4);
  // The seed follows the try within its level, counted from 1, and not the job number: job 5 is
  // the third try at level 4, so it gets seed 3.
  EXPECT_EQ(plan.SeedOf(0), 1u);
  EXPECT_EQ(plan.SeedOf(5), 3u);
  // Slices cover every job once.
  std::vector<int> all;
  // Shard numbers start at 1. Twelve jobs do not divide evenly by five, so this also covers shards
  // of unequal size.
  for (int i = 1; i <= 5; ++i)
    for (int job : App::ShardJobs(plan, i, 5)) all.push_back(job);
  // Sorting drops the order in which the shards hand out jobs; a job that is missing or given
  // twice still breaks the comparison below.
  std::sort(all.begin(), all.end());
  // Shard 0 of 0 stands for the undivided plan, with its jobs in ascending order.
  EXPECT_EQ(all, App::ShardJobs(plan, 0, 0));
  EXPECT_EQ(all.size(), 12u);
}

TEST(BalanceTest, FiguresPerLevelCountWinsStarsTimesAndCausesWithAnInterval) {
  BalancePlan plan;
  plan.skills = {BotSkill::Casual};
  plan.tries = 10;
  plan.firstLevel = 0;
  plan.lastLevel = 2;
  // Results are matched to jobs by position, so they must be pushed level by level, ten tries
  // each, 30 in all.
  std::vector<TryResult> results;
  // Level 0: all won; level 1: none (4 hits, 4 falls, 2 timeouts); level 2: half won.
  for (int i = 0; i < 10; ++i) results.push_back({TryResult::Win, i < 5 ? 3 : 2, 10});
  for (int i = 0; i < 10; ++i)
    results.push_back({i < 4   ? TryResult::LostToHits
                       : i < 8 ? TryResult::Fell
                               : TryResult::TimedOut,
                       0, i < 8 ? 4.0 : 600.0});
  // Odd tries win with one star in 20 s and even ones fall after 10 s. The mean time is therefore
  // 15 over all ten, while the mean of 1 star counts the wins alone; over all tries it would be
  // 0.5.
  for (int i = 0; i < 10; ++i)
    results.push_back(
        {i % 2 ? TryResult::Win : TryResult::Fell, i % 2 ? 1 : 0, i % 2 ? 20.0 : 10.0});
  App::BalanceReport report = App::Summarise(plan, "scenes/game.json", results);
  ASSERT_EQ(report.skills.size(), 1u);
  const auto& levels = report.skills[0].levels;
  ASSERT_EQ(levels.size(), 3u);
  struct Expect {
    double winRate, low, high, stars, seconds;
    int hits, falls, timeouts;
  };
  // The bounds agree with the 95% Wilson score interval, which stays within 0 and 1 even when
  // every try ends alike. For 10 wins in 10 the low end is 10 / (10 + 1.96 * 1.96) = 0.722, and
  // for no wins the high end mirrors it at 0.278. Level 0's mean stars are (5 * 3 + 5 * 2) / 10 =
  // 2.5.
  const Expect expected[] = {{1.0, 0.722, 1.0, 2.5, 10, 0, 0, 0},
                             {0.0, 0.0, 0.278, 0, 4, 4, 4, 2},
                             {0.5, 0.237, 0.763, 1, 15, 0, 5, 0}};
  for (size_t l = 0; l < 3; ++l) {
    SCOPED_TRACE(l);
    EXPECT_EQ(levels[l].level, static_cast<int>(l));
    EXPECT_EQ(levels[l].tries, 10);
    EXPECT_DOUBLE_EQ(levels[l].winRate, expected[l].winRate);
    // The expected bounds are rounded to three decimals, hence the tolerance.
    EXPECT_NEAR(levels[l].winRateLow, expected[l].low, 0.001);
    EXPECT_NEAR(levels[l].winRateHigh, expected[l].high, 0.001);
    EXPECT_DOUBLE_EQ(levels[l].meanStars, expected[l].stars);
    // Level 1 shows the difference: its eight losses average 4 s, but with the two timeouts of 600
    // s the mean would be 123.2 s.
    EXPECT_DOUBLE_EQ(levels[l].meanSeconds, expected[l].seconds) << "timeouts left out";
    EXPECT_EQ(levels[l].lostToHits, expected[l].hits);
    EXPECT_EQ(levels[l].fell, expected[l].falls);
    EXPECT_EQ(levels[l].timedOut, expected[l].timeouts);
  }
  // The index is the number of stars, 0 to 3: five tries earned two stars and five earned three.
  EXPECT_EQ(levels[0].stars, (std::array<int, 4>{0, 0, 5, 5}));
  nlohmann::json j = nlohmann::json::parse(App::BalanceJson(report));
  const auto& level1 = j["skills"][0]["levels"][1];
  EXPECT_EQ(j["skills"][0]["skill"], "casual");
  // JSON objects compare by key and value, so the order in which the causes are written does not
  // matter.
  EXPECT_EQ(level1["losses"], (nlohmann::json{{"hits", 4}, {"fall", 4}, {"timeout", 2}}));
  EXPECT_EQ(level1["winRate95"].size(), 2u);
}

/// One balance played three ways must give the same bytes: one process, four, four shards.
// A try is the headless run `--level N --levels 1 --bot --bot-skill S --seed T` plays, cut at
// the level time limit; a scene with content errors is refused with the file named.
TEST(BalanceTest, ATryPlaysItsLevelAsAHeadlessRunDoesAndStopsAtTheTimeLimit) {
  TempDir dir("balance-try");
  // Eight jobs. Those used below are 0 and 1, the novice at level 3 with seeds 1 and 2; 3, the
  // novice at level 4 with seed 2; and 6, the expert at level 4 with seed 1.
  const BalancePlan small = SmallPlan(2);
  // Level 18: one of the expert's two tries is lost to hits.
  BalancePlan hard;
  hard.skills = {BotSkill::Expert};
  hard.tries = 2;
  hard.firstLevel = hard.lastLevel = 18;
  struct Case {
    // A reference, so the plans above must outlive the cases.
    const BalancePlan& plan;
    int job;
    double timeLimit;
  } cases[] = {{small, 0, 600}, {small, 3, 600}, {small, 6, 600},
               {small, 1, 1.5}, {hard, 0, 600},  {hard, 1, 600}};
  // Gathers the outcomes seen, so the end of the test can prove that the cases reached more than
  // wins.
  std::set<int32_t> outcomes;
  for (const Case& c : cases) {
    const BalancePlan& plan = c.plan;
    SCOPED_TRACE("level " + std::to_string(plan.LevelOf(c.job)) + ", job " + std::to_string(c.job) +
                 ", limit " + std::to_string(c.timeLimit));
    App::Options o;
    o.levelTimeLimit = c.timeLimit;
    TryResult tried;
    std::string error;
    // Only the time limit is set in the options at this point; skill, level and seed must come
    // from the plan and the job number.
    ASSERT_TRUE(App::PlayTry(o, plan, c.job, tried, error)) << error;
    outcomes.insert(tried.outcome);

    // The same options now spell out by hand what the try took from its plan, so both runs play
    // under one time limit.
    o.headless = true;
    o.bot = true;
    o.botSkill = plan.SkillOf(c.job);
    o.seed = plan.SeedOf(c.job);
    o.startLevel = plan.LevelOf(c.job);
    o.levels = 1;
    o.dataDir = dir.File("job-" + std::to_string(c.job));
    PlayTest::PlayRun run(o);
    ASSERT_TRUE(run.Start(error)) << error;
    // Fifteen minutes counted in sixtieths of a second, which is beyond the 600 s level limit, so
    // the level ends before the play does.
    run.Play(60 * 60 * 15);
    const auto& levels = run.session.Tracker().Levels();
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].number, plan.LevelOf(c.job));
    // Exact equality is meant: the same level, skill and seed must replay frame for frame.
    EXPECT_EQ(tried.gameSeconds, levels[0].gameSeconds);
    if (c.timeLimit < 10) {
      EXPECT_EQ(tried.outcome, TryResult::TimedOut);
      EXPECT_EQ(levels[0].result, "timeout");
      // Time passes in whole frames, so the try need not stop exactly on the limit.
      EXPECT_NEAR(tried.gameSeconds, c.timeLimit, 0.1);
      continue;
    }
    // Indexed by the outcome's number, so it depends on the order of the TryResult values: the win
    // first, the two kinds of loss next and the timeout last. The tracker records both losses as
    // "lose".
    const char* results[] = {"win", "lose", "lose", "timeout"};
    EXPECT_EQ(levels[0].result, results[tried.outcome]);
    // A win recorded without stars becomes -1 and fails here, rather than passing for a win with 0
    // stars. A try that is not won must report 0.
    EXPECT_EQ(tried.stars, tried.outcome == TryResult::Win ? levels[0].stars.value_or(-1) : 0);
  }
  // No case here ends in a fall. The set rests on how these seeds play out, so a change to the
  // levels or to the bot can alter it.
  EXPECT_EQ(outcomes,
            (std::set<int32_t>{TryResult::Win, TryResult::LostToHits, TryResult::TimedOut}));
  App::Options broken;
  broken.scene = "scenes/no_such_scene.json";
  TryResult tried;
  std::string error;
  EXPECT_FALSE(App::PlayTry(broken, small, 0, tried, error));
  EXPECT_NE(error.find("scenes/no_such_scene.json"), std::string::npos) << error;
}

TEST(BalanceTest, TheReportIsTheSameForOneWorkerFourWorkersAndFourMergedShards) {
  TempDir dir("balance-ways");
  const BalancePlan plan = SmallPlan(2);
  App::Options o;
  const std::string scene = "scenes/game.json";
  // Plays the given jobs with the given number of workers and returns their results, keeping
  // printed output out of the test log. The check inside is an EXPECT because a gtest ASSERT
  // cannot be used in a function that returns a value.
  auto play = [&](const std::vector<int>& jobs, int workers) {
    std::vector<TryResult> results;
    std::string error;
    testing::internal::CaptureStdout();
    bool ok = App::PlayJobs(o, plan, jobs, workers, results, error);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(ok) << error;
    return results;
  };
  const std::vector<int> all = App::ShardJobs(plan, 0, 0);
  std::vector<TryResult> one = play(all, 1);
  // The single worker's text is the reference. Comparing text rather than figures also catches a
  // change in order or in number formatting.
  std::string json = App::BalanceJson(App::Summarise(plan, scene, one));
  EXPECT_EQ(App::BalanceJson(App::Summarise(plan, scene, play(all, 4))), json);
  for (int i = 1; i <= 4; ++i) {
    App::Options shard = o;
    shard.balanceShard = i;
    shard.balanceShards = 4;
    // All four shards write into one folder, and the merge below is given just that folder.
    shard.balanceOut = dir.File("shards");
    std::vector<int> jobs = App::ShardJobs(plan, i, 4);
    std::vector<TryResult> results = play(jobs, 1);
    std::string error;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(App::WriteBalanceShard(shard, plan, scene, jobs, results, error)) << error;
    testing::internal::GetCapturedStdout();
  }
  App::BalanceReport merged;
  std::string error;
  ASSERT_TRUE(App::MergeBalanceShards({dir.File("shards")}, merged, error)) << error;
  EXPECT_EQ(App::BalanceJson(merged), json);
  // Equal reports alone would not show that anything was played, so every try must also have an
  // outcome and some game time.
  for (const TryResult& r : one) {
    EXPECT_GE(r.outcome, TryResult::Win);
    EXPECT_GT(r.gameSeconds, 0);
  }
}

TEST(BalanceTest, MergingRefusesMissingRepeatedBrokenOrForeignShards) {
  TempDir dir("balance-merge");
  const BalancePlan plan = SmallPlan(1);
  // Writes one half of a plan as a shard file, with a made-up three-star win of 9 s for each of
  // its jobs, so nothing has to be played.
  auto write = [&](const std::string& folder, int index, const BalancePlan& p) {
    App::Options o;
    o.balanceShard = index;
    o.balanceShards = 2;
    o.balanceOut = dir.File(folder);
    std::vector<int> jobs = App::ShardJobs(p, index, 2);
    std::string error;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(App::WriteBalanceShard(o, p, "scenes/game.json", jobs,
                                       std::vector<TryResult>(jobs.size(), {TryResult::Win, 3, 9}),
                                       error));
    testing::internal::GetCapturedStdout();
  };
  write("a", 1, plan);
  write("a", 2, plan);
  write("b", 1, plan);
  // The same skills and levels but two tries instead of one: its second half has a fitting shard
  // number and still belongs to another plan.
  BalancePlan other = plan;
  other.tries = 2;
  write("c", 2, other);
  std::filesystem::create_directories(dir.Path() / "d");
  // Cut off in the middle of an object, under a valid shard name. The temporary stream closes at
  // the end of the statement, so the text is on disk before a merge reads it.
  std::ofstream(dir.Path() / "d/balance-shard-1-of-2.json") << "{\"format\": ";
  struct Case {
    const char* what;
    std::vector<std::string> paths;
    std::string problem;  // empty: merges
  };
  // Naming the file instead of its folder leaves out a's second half, so the folder given with it
  // has to supply that half.
  const std::string a1 = dir.File("a/balance-shard-1-of-2.json");
  const std::vector<Case> cases = {
      {"both halves", {dir.File("a")}, ""},
      {"a half missing", {dir.File("b")}, "a shard is missing"},
      {"a half given twice", {dir.File("a"), dir.File("b")}, "already read"},
      {"another balance's half", {a1, dir.File("c")}, "plan: differs"},
      {"a broken file", {a1, dir.File("d")}, "balance-shard-1-of-2.json: not JSON"},
      {"a file that is not there", {dir.File("nothing.json")}, "nothing.json: cannot be read"},
      {"a folder without shards", {dir.File("e")}, "no balance-shard-*.json"},
  };
  // The cases hold only path names, so creating the folder here is early enough. Without it the
  // last case would name a missing path instead of an empty folder.
  std::filesystem::create_directories(dir.Path() / "e");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    App::BalanceReport report;
    std::string error;
    bool ok = App::MergeBalanceShards(c.paths, report, error);
    if (c.problem.empty()) {
      EXPECT_TRUE(ok) << error;
      EXPECT_EQ(report.skills.size(), 2u);
    } else {
      EXPECT_FALSE(ok);
      EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
  }
}

TEST(BalanceTest, AMergedReportIsWrittenAsJsonAReadableChartAndHtml) {
  TempDir dir("balance-out");
  App::Options shard;
  // The default plan covers three skills and levels 0 to 20, so one try each makes 63 jobs.
  BalancePlan plan = App::PlanOf(shard);
  plan.tries = 1;
  // Shard 1 of 1 holds the whole plan, so this one file is enough for a merge.
  shard.balanceShard = shard.balanceShards = 1;
  shard.balanceOut = dir.File("shard");
  std::vector<int> jobs = App::ShardJobs(plan, 1, 1);
  std::vector<TryResult> results;
  // Outcome, stars and time vary with the job number so that the figures differ between levels:
  // job 0 falls after 10 s, job 1 wins one star after 11 s.
  for (int job : jobs)
    results.push_back({job % 5 ? TryResult::Win : TryResult::Fell, job % 4, 10.0 + job % 7});
  std::string error;
  testing::internal::CaptureStdout();
  ASSERT_TRUE(App::WriteBalanceShard(shard, plan, "scenes/game.json", jobs, results, error));
  App::Options merge;
  merge.balanceMerge = {dir.File("shard")};
  merge.balanceOut = dir.File("out");
  // Takes the path of the command line: the shard folder goes in, a summary is printed, and the
  // JSON, PNG and HTML files land in the output folder.
  int code = App::RunBalance(merge);
  std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(code, 0) << out;
  for (const char* skill : {"novice:", "casual:", "expert:"})
    EXPECT_NE(out.find(skill), std::string::npos) << out;
  EXPECT_NE(out.find("95% interval"), std::string::npos) << out;

  nlohmann::json j = nlohmann::json::parse(Slurp(dir.Path() / "out/balance.json"));
  ASSERT_EQ(j["skills"].size(), 3u);
  EXPECT_EQ(j["skills"][0]["levels"].size(), 21u) << "level numbers 0 to 20";
  PngTest::Image image = PngTest::DecodeFile(dir.Path() / "out/balance.png");
  ASSERT_TRUE(image.ok) << image.problem;
  // Keeps the chart at no more than 200 KiB.
  EXPECT_LE(std::filesystem::file_size(dir.Path() / "out/balance.png"), 200u * 1024u);
  EXPECT_GT(image.width, 600);
  std::string html = Slurp(dir.Path() / "out/balance.html");
  for (const char* part : {"<table>", "<svg", "<polyline", "level number", "expert"})
    EXPECT_NE(html.find(part), std::string::npos) << part;
  EXPECT_EQ(html.find("<script"), std::string::npos) << "nothing to fetch: it reads offline";
  EXPECT_EQ(html.find("<link"), std::string::npos) << "nothing to fetch: it reads offline";
}

}  // namespace
