// The runner's per-frame pass. User code (getters, setters, callbacks) may create, kill or
// replace tweens at any call, and the slot vectors may grow under it: after every call slots are
// re-read by index, never through a reference taken before the call.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/assert.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween_runner.hpp"
#include "engine/tween/tween_runner_detail.hpp"

namespace Engine {

namespace {
// Enough for callbacks that start tweens which start tweens; a chain longer than this begins
// in the next frame instead of hanging this one.
constexpr int kMaxRounds = 16;
// A frame never plays more than this many whole loops of a sequence; the rest are skipped.
constexpr int64_t kMaxLoopsPerUpdate = 2;
}  // namespace

void TweenRunner::PostUpdate() {
  double scaledNow = world_.Time().timeAsDouble();
  double unscaledNow = world_.Time().unscaledTimeAsDouble();
  ++updating_;
  // Slots are only appended during the pass, so what is new sits past the previous ends.
  size_t tracksDone = 0, sequencesDone = 0;
  for (int round = 0; round < kMaxRounds; ++round) {
    size_t tracksEnd = tracks_.size(), sequencesEnd = sequences_.size();
    if (tracksDone == tracksEnd && sequencesDone == sequencesEnd) break;
    for (size_t i = tracksDone; i < tracksEnd; ++i) {
      try {
        UpdateTrack(static_cast<uint32_t>(i), scaledNow, unscaledNow);
      } catch (const std::exception& e) {
        StopOnAssertion(e);
        Fail(tracks_[i].owner, tracks_[i].state, e.what());
      }
    }
    for (size_t i = sequencesDone; i < sequencesEnd; ++i) {
      try {
        UpdateSequence(static_cast<uint32_t>(i), scaledNow, unscaledNow);
      } catch (const std::exception& e) {
        StopOnAssertion(e);
        Fail(sequences_[i].owner, sequences_[i].state, e.what());
      }
    }
    tracksDone = tracksEnd;
    sequencesDone = sequencesEnd;
  }
  if (--updating_ == 0) Reclaim();
}

// A throwing getter, setter or callback ends its tween or sequence, like a failing routine.
void TweenRunner::Fail(Handle owner, SlotState& state, const char* what) {
  std::string where = "an object";
  Object* o = HandleTable::Resolve(owner);
  if (auto* go = dynamic_cast<GameObject*>(o))
    where = go->GetTransform().Path();
  else if (auto* c = dynamic_cast<Component*>(o))
    where = c->GetTransform().Path();
  else if (o)
    where = o->Name();
  world_.Log().Error("tween of " + where + ": " + what);
  if (state == SlotState::Live) End(state, SlotState::Killed);
}

// ---- standalone tweens --------------------------------------------------------------------

void TweenRunner::UpdateTrack(uint32_t index, double scaledNow, double unscaledNow) {
  Track& t = tracks_[index];
  if (t.state != SlotState::Live || t.sequence != 0) return;
  if (!Alive(t)) {
    End(t.state, SlotState::Killed);
    return;
  }
  double now = t.clock == TweenClock::Scaled ? scaledNow : unscaledNow;
  if (!t.paused) t.elapsed += std::max(0.0, now - t.clockMark);
  t.clockMark = now;
  if (t.paused) return;
  if (!t.begun && !Begin(index)) return;
  const Track& u = tracks_[index];
  bool finished = false;
  float progress =
      TweenProgress(u.duration, u.invDuration, u.loops, u.loopType, u.ease, u.elapsed, finished);
  Apply(index, progress);
  if (!finished || tracks_[index].state != SlotState::Live) return;
  End(tracks_[index].state, SlotState::Done);
  FireTrackComplete(index);
}

bool TweenRunner::Begin(uint32_t track) {
  Vec4 start = tracks_[track].accessor->Get();
  Track& t = tracks_[track];
  if (t.state != SlotState::Live) return false;
  t.from = start;
  t.begun = true;
  return true;
}

inline void TweenRunner::Apply(uint32_t track, float progress) {
  const Track& t = tracks_[track];
  Vec4 value;
  if (t.kind == TweenValueKind::Rotation)
    value = PackQuat(Slerp(UnpackQuat(t.from), UnpackQuat(t.to), progress));
  else
    value = t.from + (t.to - t.from) * progress;
  t.accessor->Set(value);
}

void TweenRunner::FireTrackComplete(uint32_t track) {
  if (!trackCold_[track].onComplete || !Alive(tracks_[track])) return;
  // A copy: the call may grow the slot vectors and move the stored function.
  std::function<void()> fn = trackCold_[track].onComplete;
  fn();
}

// ---- sequences ----------------------------------------------------------------------------

void TweenRunner::UpdateSequence(uint32_t index, double scaledNow, double unscaledNow) {
  Sequence& s = sequences_[index];
  if (s.state != SlotState::Live) return;
  if (!Alive(s)) {
    End(s.state, SlotState::Killed);
    return;
  }
  double now = s.clock == TweenClock::Scaled ? scaledNow : unscaledNow;
  if (!s.paused) s.elapsed += std::max(0.0, now - s.clockMark);
  s.clockMark = now;
  if (s.paused) return;
  if (!s.begun) {
    s.duration = DurationOf(s);
    s.begun = true;
    s.head = -1;
    s.loop = 0;
  }
  Advance(index);
}

void TweenRunner::Advance(uint32_t index) {
  auto seq = [this, index]() -> Sequence& { return sequences_[index]; };
  auto live = [&] { return seq().state == SlotState::Live; };
  double d = seq().duration;
  if (d <= kTweenTimeEpsilon) {
    // Nothing to loop over: one pass through its calls, then done, whatever the loop count.
    PlayTo(index, 0);
    if (live()) Finish(index);
    return;
  }
  const bool yoyo = seq().loopType == LoopType::Yoyo;
  auto backwards = [yoyo](int64_t loop) { return yoyo && (loop & 1); };
  int64_t target = static_cast<int64_t>(std::floor(seq().elapsed / d));
  double phase = std::clamp(seq().elapsed - static_cast<double>(target) * d, 0.0, d);
  bool finish = false;
  if (seq().loops > 0 && seq().elapsed + kTweenTimeEpsilon >= d * seq().loops) {
    target = seq().loops - 1;
    phase = d;
    finish = true;
  }
  while (seq().loop < target) {
    PlayTo(index, backwards(seq().loop) ? 0.0 : d);
    if (!live()) return;
    int64_t next = seq().loop + 1;
    // Skipping keeps the parity, so a yo-yo's playhead stays where that loop starts.
    if (target - next > kMaxLoopsPerUpdate) next += ((target - 1 - next) / 2) * 2;
    seq().loop = static_cast<int32_t>(next);
    if (!yoyo) {
      Rewind(index);
      if (!live()) return;
      seq().head = -1;
    }
  }
  PlayTo(index, backwards(seq().loop) ? d - phase : phase);
  if (finish && live()) Finish(index);
}

void TweenRunner::PlayTo(uint32_t index, double head) {
  Sequence& s = sequences_[index];
  bool forward = !(s.loopType == LoopType::Yoyo && (s.loop & 1));
  double from = s.head;
  s.head = head;
  size_t count = s.children.size();
  if (forward) {
    for (size_t i = 0; i < count; ++i) {
      if (sequences_[index].children[i].at > head + kTweenTimeEpsilon) break;
      if (!PlayChild(index, i, from, head, true)) return;
    }
  } else {
    for (size_t i = count; i-- > 0;)
      if (!PlayChild(index, i, from, head, false)) return;
  }
}

// Plays one entry from playhead `from` to `to`; false once the sequence is no longer live.
bool TweenRunner::PlayChild(uint32_t seq, size_t child, double from, double to, bool forward) {
  const Child& c = sequences_[seq].children[child];
  const double at = c.at;
  const double eps = kTweenTimeEpsilon;
  if (c.track == kNoTrack) {
    bool crossed =
        forward ? (at > from + eps && at <= to + eps) : (at < from - eps && at >= to - eps);
    if (crossed && c.call && Alive(sequences_[seq])) {
      // The children never move once the sequence has begun, but the call gets a copy anyway
      // so nothing it does can pull the function from under itself.
      std::function<void()> fn = c.call;
      fn();
    }
    return sequences_[seq].state == SlotState::Live;
  }
  uint32_t track = c.track;
  Track& t = tracks_[track];
  if (t.state != SlotState::Live) return true;
  if (!Alive(t)) {
    End(t.state, SlotState::Killed);
    return true;
  }
  double end = at + SpanOf(t);
  bool touched =
      forward ? (at <= to + eps && end > from + eps) : (at < from - eps && end >= to - eps);
  if (!touched) return true;
  if (!t.begun && !Begin(track)) return sequences_[seq].state == SlotState::Live;
  const Track& u = tracks_[track];
  bool finished = false;
  float progress;
  if (u.duration <= 0) {
    progress = forward ? 1.0f : 0.0f;
    finished = forward;
  } else {
    progress = TweenProgress(u.duration, u.invDuration, u.loops, u.loopType, u.ease,
                             std::min(to - at, end - at), finished);
  }
  Apply(track, progress);
  if (forward && finished && tracks_[track].state == SlotState::Live) FireTrackComplete(track);
  return sequences_[seq].state == SlotState::Live;
}

// Restart loops: every begun tween back to its start value, latest first so that the earliest
// tween of a shared target has the last word.
void TweenRunner::Rewind(uint32_t index) {
  for (size_t i = sequences_[index].children.size(); i-- > 0;) {
    uint32_t track = sequences_[index].children[i].track;
    if (track == kNoTrack) continue;
    const Track& t = tracks_[track];
    if (t.state != SlotState::Live || !t.begun || !Alive(t)) continue;
    Apply(track, 0.0f);
    if (sequences_[index].state != SlotState::Live) return;
  }
}

void TweenRunner::Finish(uint32_t index) {
  Sequence& s = sequences_[index];
  End(s.state, SlotState::Done);
  if (!s.onComplete || !Alive(s)) return;
  std::function<void()> fn = std::move(s.onComplete);
  fn();
}

}  // namespace Engine
