#pragma once
// Wall time on a shared machine counts the time other processes hold the core; the thread's
// CPU time does not. Benchmarks that compare parts of a frame take both.
#include <chrono>
#include <ctime>

namespace Bench {

inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// Both clocks at one moment.
struct Instant {
  std::chrono::steady_clock::time_point wall;
  double cpu = 0;
  static Instant Now() { return {std::chrono::steady_clock::now(), ThreadSeconds()}; }
};

/// Seconds between two instants, by both clocks.
struct Span {
  double wall = 0, cpu = 0;
  static Span Since(const Instant& start) {
    Instant now = Instant::Now();
    return {std::chrono::duration<double>(now.wall - start.wall).count(), now.cpu - start.cpu};
  }
  Span& operator+=(const Span& o) {
    wall += o.wall;
    cpu += o.cpu;
    return *this;
  }
};

}  // namespace Bench
