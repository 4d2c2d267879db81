#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world_system.hpp"
#include "engine/tween/tween_accessor.hpp"
#include "engine/tween/tween_handle.hpp"

namespace Engine {

class World;
enum class SlotState : uint8_t;

/// Runs a world's tweens and sequences, once per frame after `Update`, the routines and the
/// scheduled calls (`World::Get<TweenRunner>()`). Every tween and sequence has an owner and
/// dies with it: once the owner (or a tween's target) is destroyed, no getter, setter or
/// callback of it runs again. Tweens keep running while their owner is inactive.
///
/// Within one update, standalone tweens run in slot order, then sequences in slot order; what
/// they create during the update begins in the same update. Killed and finished slots are
/// reused only after the update, so a callback may kill its own sequence and start another.
class TweenRunner final : public WorldSystem {
 public:
  explicit TweenRunner(World& world);
  ~TweenRunner() override;
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  /// A tween of the value behind `accessor`, from the value it reads when the tween begins
  /// to `to` over `duration` seconds. It dies with `owner` and, when given, with `target`.
  /// Most code uses the helpers of tweens.hpp instead.
  TweenHandle Create(const Object& owner, const Object* target,
                     std::unique_ptr<TweenAccessor> accessor, TweenValueKind kind, Vec4 to,
                     float duration);
  /// An empty sequence owned by `owner`; fill it in the same frame.
  SequenceHandle CreateSequence(const Object& owner);

  /// Kills every tween and sequence owned by `owner` (no callbacks).
  void KillAllOwnedBy(const Object& owner);
  /// Tweens (standalone or in a sequence) and sequences that are still active.
  size_t ActiveTweenCount() const;
  size_t ActiveSequenceCount() const;

  /// One update at the frame's clocks. The world calls it; benchmarks may call it directly.
  void PostUpdate() override;

  /// The runner behind a handle's id, or nullptr once that world is gone.
  static TweenRunner* FromId(uint32_t id);

 private:
  friend class TweenHandle;
  friend class SequenceHandle;
  struct Track;
  struct TrackCold;
  struct Child;
  struct Sequence;

  // Handle operations; each does nothing for a stale handle.
  Track* LiveTrack(uint32_t index, uint32_t generation);
  const Track* LiveTrack(uint32_t index, uint32_t generation) const;
  Sequence* LiveSequence(uint32_t index, uint32_t generation);
  const Sequence* LiveSequence(uint32_t index, uint32_t generation) const;
  void SetEase(const TweenHandle& h, Ease ease);
  void SetLoops(const TweenHandle& h, int loops, LoopType type);
  void SetClock(const TweenHandle& h, TweenClock clock);
  void SetOnComplete(const TweenHandle& h, std::function<void()> fn);
  void SetPaused(const TweenHandle& h, bool paused);
  void Kill(const TweenHandle& h);
  bool IsActive(const TweenHandle& h) const;
  bool IsPlaying(const TweenHandle& h) const;
  void Insert(const SequenceHandle& s, float time, const TweenHandle& tween);
  void Append(const SequenceHandle& s, const TweenHandle& tween);
  void InsertCallback(const SequenceHandle& s, float time, std::function<void()> fn, bool append);
  void AppendInterval(const SequenceHandle& s, float seconds);
  void SetLoops(const SequenceHandle& s, int loops, LoopType type);
  void SetClock(const SequenceHandle& s, TweenClock clock);
  void SetOnComplete(const SequenceHandle& s, std::function<void()> fn);
  void SetPaused(const SequenceHandle& s, bool paused);
  void Kill(const SequenceHandle& s);
  bool IsActive(const SequenceHandle& s) const;
  bool IsPlaying(const SequenceHandle& s) const;
  float Duration(const SequenceHandle& s) const;
  double Elapsed(const SequenceHandle& s) const;

  // Storage.
  uint32_t AllocTrack();
  uint32_t AllocSequence();
  void FreeTrack(uint32_t index);
  void Reclaim();
  /// Ends a live slot; its storage is reclaimed after the update.
  void End(SlotState& state, SlotState how);
  double Now(TweenClock clock) const;
  bool Alive(const Track& t) const;
  bool Alive(const Sequence& s) const;
  float SpanOf(const Track& t) const;
  float DurationOf(const Sequence& s) const;
  bool Editable(const Sequence* s, const char* what) const;

  // The update (tween_runner_update.cpp).
  void Fail(Handle owner, SlotState& state, const char* what);
  void UpdateTrack(uint32_t index, double scaledNow, double unscaledNow);
  void UpdateSequence(uint32_t index, double scaledNow, double unscaledNow);
  void Advance(uint32_t index);
  void PlayTo(uint32_t index, double head);
  bool PlayChild(uint32_t seq, size_t child, double from, double to, bool forward);
  void Rewind(uint32_t index);
  void Finish(uint32_t index);
  bool Begin(uint32_t track);
  void Apply(uint32_t track, float progress);
  void FireTrackComplete(uint32_t track);

  World& world_;
  uint32_t id_ = 0;
  std::vector<Track> tracks_;
  std::vector<TrackCold> trackCold_;  ///< parallel to tracks_: what the hot loop rarely reads
  std::vector<Sequence> sequences_;
  std::vector<uint32_t> freeTracks_;
  std::vector<uint32_t> freeSequences_;
  int updating_ = 0;
  bool reclaimDue_ = false;  ///< some slot ended since the last reclaim
};

}  // namespace Engine
