#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/ease.hpp"

namespace Engine {

class TweenRunner;

/// How a looping tween or sequence starts its next loop.
enum class LoopType : uint8_t {
  Restart,  ///< jumps back to the start values and plays forward again
  Yoyo,     ///< plays backwards to the start, then forwards again, and so on
};

/// The clock a tween or sequence advances on.
enum class TweenClock : uint8_t {
  Scaled,    ///< game time: follows the world's time scale (the default)
  Unscaled,  ///< real time: ignores the time scale
};

/// Loop count meaning "for ever".
inline constexpr int kEndlessLoops = -1;

/// A weak handle to a tween, kept by value in a component field. Every call on a handle whose
/// tween is finished, killed, owner-less or was never made is harmless and does nothing.
/// Setters return the handle so calls can be chained right after the tween is made.
class TweenHandle {
 public:
  TweenHandle() = default;

  /// The ease curve; `kDefaultEase` until set.
  TweenHandle& SetEase(Ease ease);
  /// `loops` plays in all (0 counts as 1, any negative value as endless). A tween in a
  /// sequence cannot loop for ever: endless counts as one loop there.
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Scaled game time by default. Ignored for a tween inside a sequence (the sequence's clock
  /// rules); set it before the tween's first update. A getter, setter or callback that throws
  /// ends its tween (or sequence) with an error in the log; the others run on (an assertion
  /// may stop the run instead, see `World`).
  TweenHandle& SetClock(TweenClock clock);
  /// Called once when the tween has played all its loops (inside a sequence: each time the
  /// sequence plays through the tween's end going forwards). Never called after `Kill`, nor
  /// once the tween's owner or target is destroyed.
  TweenHandle& OnComplete(std::function<void()> fn);

  /// Stops the tween where it stands: the value keeps what it reached, no callback fires.
  void Kill();
  /// A paused tween keeps its value and does not advance; `Play` resumes it. A tween inside a
  /// sequence follows the sequence: pause that instead.
  void Pause();
  void Play();
  /// True while the tween exists: made, not finished, not killed, its owner and target alive.
  bool IsActive() const;
  /// Active and not paused.
  bool IsPlaying() const;

 private:
  friend class TweenRunner;
  TweenHandle(uint32_t runner, uint32_t index, uint32_t generation)
      : runner_(runner), index_(index), generation_(generation) {}
  TweenRunner* Runner() const;
  uint32_t runner_ = 0;  ///< 0: no tween
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

/// A weak handle to a sequence: tweens and calls placed on a timeline. Fill it (Insert, Append,
/// callbacks) in the frame it is made; it begins at the next tween update and cannot be
/// changed after that. Calls on a finished or dead sequence are harmless.
class SequenceHandle {
 public:
  SequenceHandle() = default;

  /// Places `tween` at `time` seconds of the timeline. The tween must be fresh (not begun, in no
  /// other sequence); it starts from the value current when the timeline reaches it.
  SequenceHandle& Insert(float time, TweenHandle tween);
  /// Places `tween` at the current end of the timeline.
  SequenceHandle& Append(TweenHandle tween);
  /// Calls `fn` when the timeline reaches `time` seconds (in either direction when yo-yoing).
  SequenceHandle& InsertCallback(float time, std::function<void()> fn);
  SequenceHandle& AppendCallback(std::function<void()> fn);
  /// Extends the timeline by `seconds` of nothing.
  SequenceHandle& AppendInterval(float seconds);
  /// Loops of the whole timeline; same rules as `TweenHandle::SetLoops` (endless allowed).
  SequenceHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  SequenceHandle& SetClock(TweenClock clock);
  /// Called once after the last loop; never after `Kill` or the owner's destruction.
  SequenceHandle& OnComplete(std::function<void()> fn);

  /// Stops the sequence where it stands: its tweens keep their values, nothing more is called.
  void Kill();
  void Pause();
  void Play();
  bool IsActive() const;
  bool IsPlaying() const;
  /// Length of one loop in seconds.
  float Duration() const;
  /// Seconds played since the sequence began, over all loops; 0 when not active.
  double Elapsed() const;

 private:
  friend class TweenRunner;
  SequenceHandle(uint32_t runner, uint32_t index, uint32_t generation)
      : runner_(runner), index_(index), generation_(generation) {}
  TweenRunner* Runner() const;
  uint32_t runner_ = 0;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace Engine
