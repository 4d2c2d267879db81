#pragma once
// Slot layouts of the tween runner, shared by its two source files only.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/tween_runner.hpp"

namespace Engine {

enum class SlotState : uint8_t { Free, Live, Done, Killed };

inline constexpr double kTweenTimeEpsilon = 1e-6;  // float durations against double clocks
inline constexpr uint32_t kNoTrack = std::numeric_limits<uint32_t>::max();

/// One driven value: a standalone tween, or a tween placed in a sequence. Hot data only.
struct TweenRunner::Track {
  Vec4 from{0};
  Vec4 to{0};
  /// Freed with the slot, after the update: safe to call while the slot vectors move.
  std::unique_ptr<TweenAccessor> accessor;
  double clockMark = 0;    ///< clock reading at the last update
  double elapsed = 0;      ///< standalone: seconds played, over all loops
  double invDuration = 0;  ///< 1 / duration, 0 for an instant tween
  float duration = 0;      ///< one loop
  float start = 0;         ///< in a sequence: where it sits on the timeline
  int32_t loops = 1;       ///< kEndlessLoops or >= 1
  uint32_t generation = 1;
  uint32_t sequence = 0;  ///< 0: standalone; else the sequence's index + 1
  Handle owner;
  Handle target;  ///< optional second life: the transform or object it writes to
  TweenValueKind kind = TweenValueKind::Linear;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  TweenClock clock = TweenClock::Scaled;
  SlotState state = SlotState::Free;
  bool begun = false;  ///< start value captured
  bool paused = false;
};

struct TweenRunner::TrackCold {
  std::function<void()> onComplete;
};

/// A sequence entry: a tween or a call at a time, kept sorted by time (ties in insertion order).
struct TweenRunner::Child {
  float at = 0;
  uint32_t track = kNoTrack;  ///< kNoTrack: a call
  std::function<void()> call;
};

struct TweenRunner::Sequence {
  std::vector<Child> children;
  std::function<void()> onComplete;
  double clockMark = 0;
  double elapsed = 0;  ///< seconds played, over all loops
  double head = -1;    ///< playhead on the timeline; -1 is "before the start"
  float duration = 0;  ///< one loop, fixed when the sequence begins
  float minDuration = 0;
  int32_t loops = 1;
  int32_t loop = 0;  ///< the loop being played
  uint32_t generation = 1;
  Handle owner;
  LoopType loopType = LoopType::Restart;
  TweenClock clock = TweenClock::Scaled;
  SlotState state = SlotState::Free;
  bool begun = false;
  bool paused = false;
};

inline bool TweenRunner::Alive(const Track& t) const {
  if (!HandleTable::Resolve(t.owner)) return false;
  return t.target.index == 0 || HandleTable::Resolve(t.target) != nullptr;
}

inline bool TweenRunner::Alive(const Sequence& s) const {
  return HandleTable::Resolve(s.owner) != nullptr;
}

inline int NormalisedLoops(int loops) {
  return loops < 0 ? kEndlessLoops : (loops == 0 ? 1 : loops);
}

/// Eased progress (0..1) of a tween `local` seconds into its play of all loops; `finished` tells
/// whether it reached its end. Multiplies by the inverse duration: no division in the hot loop.
inline float TweenProgress(float duration, double invDuration, int loops, LoopType type, Ease ease,
                           double local, bool& finished) {
  bool yoyo = type == LoopType::Yoyo;
  if (duration <= 0) {
    finished = true;
    return yoyo && loops > 0 && loops % 2 == 0 ? 0.0f : 1.0f;
  }
  double x = (local > 0 ? local : 0) * invDuration;  // loops played, fractional
  int64_t loop;
  float phase;
  if (loops > 0 && x + kTweenTimeEpsilon * invDuration >= loops) {
    finished = true;
    loop = loops - 1;
    phase = 1.0f;
  } else {
    finished = false;
    loop = static_cast<int64_t>(x);
    phase = static_cast<float>(x - static_cast<double>(loop));
  }
  if (yoyo && (loop & 1)) phase = 1.0f - phase;
  return EaseValue(ease, phase);
}

}  // namespace Engine
