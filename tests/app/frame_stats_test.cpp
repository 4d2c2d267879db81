/*
 * Feeds frame times with known answers into the statistics and checks percentiles, mean and the
 * summary line, including a run without frames.
 */
#include "app/frame_stats.hpp"

#include <gmock/gmock.h>

namespace {

App::FrameStats Of(std::initializer_list<double> ms) {
  App::FrameStats stats;
  for (double m : ms) stats.Add(m);
  return stats;
}

TEST(FrameStatsTest, PercentilesAreNearestRankOverTheFramesInAnyOrder) {
  // 100 frames of 1..100 ms, added backwards: the order they came in does not matter.
  App::FrameStats hundred;
  for (int i = 100; i >= 1; --i) hundred.Add(i);
  // With 100 frames the rank equals the value: 0.99 gives rank 99, so 99 ms. Fractions outside the
  // range stay on the first or last frame.
  struct Case {
    double fraction, expected;
  } cases[] = {{0.5, 50}, {0.99, 99}, {1.0, 100}, {0.0, 1}, {0.001, 1}, {2.0, 100}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(hundred.Percentile(c.fraction), c.expected);
  EXPECT_DOUBLE_EQ(hundred.Mean(), 50.5);
}

TEST(FrameStatsTest, OneSlowFrameInAShortRunIsItsP99) {
  App::FrameStats stats = Of({10, 10, 10, 40});
  EXPECT_DOUBLE_EQ(stats.Percentile(0.5), 10);
  // 0.99 * 4 = 3.96 rounds up to rank 4, the slowest frame.
  EXPECT_DOUBLE_EQ(stats.Percentile(0.99), 40);
  EXPECT_DOUBLE_EQ(stats.Mean(), 17.5);
}

TEST(FrameStatsTest, TheSummaryNamesEveryFigureAndAnEmptyRunReadsZero) {
  // The p50 of two frames is rank 1, so 4 and not the midpoint 6.
  EXPECT_EQ(Of({4, 8}).Summary(),
            "frame-stats: 2 frames, mean 6.00 ms, p50 4.00 ms, p99 8.00 ms, max 8.00 ms");
  App::FrameStats none;
  EXPECT_EQ(none.Percentile(0.5), 0);
  EXPECT_EQ(none.Summary(),
            "frame-stats: 0 frames, mean 0.00 ms, p50 0.00 ms, p99 0.00 ms, max 0.00 ms");
}

}  // namespace
