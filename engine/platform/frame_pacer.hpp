#pragma once
#include <functional>

namespace Engine {

/// Paces the windowed loop. Measures each frame's real time for the world; where vsync is
/// missing, or accepted by the driver but not blocking (virtual displays), it sleeps out the
/// rest of a 1/fps frame. After a pause the next frame gets one short step instead of the
/// whole time spent paused, so the world does not run a burst of catch-up steps.
class FramePacer {
 public:
  /// Seconds on a monotonic clock.
  using Clock = std::function<double()>;
  /// Blocks for about this many seconds.
  using Sleep = std::function<void(double)>;

  /// The real time handed to the first frame and to the first frame after a pause.
  static constexpr double kResumeStep = 1.0 / 60.0;
  /// Consecutive too-fast frames after which vsync is taken as not blocking.
  static constexpr int kFastFramesToCap = 30;

  /// `vsync`: the driver accepted a swap interval. `refreshHz`: the display's rate, 0 when
  /// unknown (taken as 60). `fps`: the cap, at least 1.
  FramePacer(bool vsync, int refreshHz, int fps, Clock clock = SteadySeconds,
             Sleep sleep = SleepFor);

  /// At the start of each world frame: the real seconds to feed it.
  double BeginFrame();
  /// After the frame was shown: sleeps the rest of the frame when capping.
  void EndFrame();
  /// For each loop turn spent paused: the next `BeginFrame` returns `kResumeStep`.
  void Pause();
  /// True when the pacer sleeps to hold the cap (no vsync, or vsync found not blocking).
  bool Capping() const { return capping_; }

  static double SteadySeconds();
  static void SleepFor(double seconds);

 private:
  Clock clock_;
  Sleep sleep_;
  double period_;
  double vsyncFloor_;
  bool capping_;
  bool fresh_ = true;
  double frameStart_ = 0;
  int fastFrames_ = 0;
};

}  // namespace Engine
