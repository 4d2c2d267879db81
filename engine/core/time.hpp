#pragma once
#include <cstdint>

namespace Engine {

/// The world's clock. Game time is real time clamped to `maximumDeltaTime` per frame and
/// multiplied by `timeScale`; inside a fixed step it reads as that step's physics-step time.
class Time {
 public:
  /// Game time in seconds (the step's time inside a fixed step).
  float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
  /// Game seconds of this frame, or the step length inside a fixed step.
  float deltaTime() const { return inFixedStep_ ? stepLength_ : deltaTime_; }
  /// Physics-step time: the game time of the latest (or running) physics step.
  float fixedTime() const { return static_cast<float>(fixedTime_); }
  /// Step length in game seconds; may change at run time, the next step uses it.
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float seconds);
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale);
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// Frames begun so far; the first frame is number 1.
  int64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  /// Most fixed steps a frame may run; beyond that game time is held back.
  static constexpr int kMaxStepsPerFrame = 8;

  double timeAsDouble() const { return inFixedStep_ ? fixedTime_ : time_; }
  double unscaledTimeAsDouble() const { return unscaledTime_; }

 private:
  friend class World;
  double time_ = 0;
  double fixedTime_ = 0;
  double unscaledTime_ = 0;
  double accumulator_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float fixedDeltaTime_ = 0.02f;
  float stepLength_ = 0.02f;
  float timeScale_ = 1;
  float maximumDeltaTime_ = 0.1f;
  int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace Engine
