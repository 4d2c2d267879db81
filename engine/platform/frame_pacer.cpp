#include "engine/platform/frame_pacer.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Engine {

FramePacer::FramePacer(bool vsync, int refreshHz, int fps, Clock clock, Sleep sleep)
    : clock_(std::move(clock)),
      sleep_(std::move(sleep)),
      period_(1.0 / std::max(1, fps)),
      // A blocking swap cannot finish a frame in much less than one refresh.
      vsyncFloor_(0.5 / (refreshHz > 0 ? refreshHz : 60)),
      capping_(!vsync) {}

double FramePacer::BeginFrame() {
  double now = clock_();
  double dt = fresh_ ? kResumeStep : std::max(0.0, now - frameStart_);
  // At 60 Hz the floor is 0.5 / 60, about 8.3 ms. Thirty frames in a row below it turn capping on
  // for good; one slower frame restarts the count.
  if (!fresh_ && !capping_) {
    fastFrames_ = dt < vsyncFloor_ ? fastFrames_ + 1 : 0;
    if (fastFrames_ >= kFastFramesToCap) capping_ = true;
  }
  fresh_ = false;
  frameStart_ = now;
  return dt;
}

void FramePacer::EndFrame() {
  if (!capping_) return;
  double left = frameStart_ + period_ - clock_();
  if (left > 0) sleep_(left);
}

void FramePacer::Pause() {
  fresh_ = true;
  fastFrames_ = 0;
}

double FramePacer::SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void FramePacer::SleepFor(double seconds) {
#ifdef __EMSCRIPTEN__
  (void)seconds;  // the browser paces the frames; a sleep would only stop the page
#else
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
#endif
}

}  // namespace Engine
