#include "engine/core/time.hpp"

namespace Engine {

void Time::SetFixedDeltaTime(float seconds) {
  // A zero or negative step would never end the step loop.
  fixedDeltaTime_ = seconds > 1e-4f ? seconds : 1e-4f;
}

void Time::SetTimeScale(float scale) {
  timeScale_ = scale > 0.0f ? scale : 0.0f;
}

}  // namespace Engine
