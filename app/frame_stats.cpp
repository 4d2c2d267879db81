/*
 * Keeps the frame times of a run and works out their mean and nearest-rank percentiles, sorting a
 * fresh copy for each percentile so the recorded order stays.
 */
#include "app/frame_stats.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace App {

double FrameStats::Mean() const {
  if (samples_.empty()) return 0;
  return std::accumulate(samples_.begin(), samples_.end(), 0.0) /
         static_cast<double>(samples_.size());
}

double FrameStats::Percentile(double fraction) const {
  if (samples_.empty()) return 0;
  std::vector<double> sorted = samples_;
  std::sort(sorted.begin(), sorted.end());
  // Ranks count from 1 and indexes from 0: with 10 samples, 0.99 gives ceil(9.9) = 10 and index 9,
  // the slowest frame. Fraction 0 gives rank 0, which is held at index 0.
  double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size()));
  size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
  return sorted[std::min(index, sorted.size() - 1)];
}

std::string FrameStats::Summary() const {
  char line[160];
  std::snprintf(line, sizeof line,
                "frame-stats: %zu frames, mean %.2f ms, p50 %.2f ms, p99 %.2f ms, max %.2f ms",
                samples_.size(), Mean(), Percentile(0.5), Percentile(0.99), Percentile(1));
  return line;
}

}  // namespace App
