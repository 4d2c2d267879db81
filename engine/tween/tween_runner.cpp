/*
 * Stores tweens (tracks) and sequences in slots, and creates, edits, ends and recycles them on
 * behalf of the handles. LiveTrack and LiveSequence turn a handle's index and generation into a
 * slot, and nearly every handle call passes through them. Ending something only marks its slot;
 * Reclaim later clears marked slots and puts them on the free lists that the Alloc methods draw
 * from. A track placed in a sequence belongs to it from then on: it follows the sequence's pause
 * state and its slot is freed with the sequence.
 */
#include "engine/tween/tween_runner.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween_runner_detail.hpp"

namespace Engine {

namespace {
// Ids are never reused, so a handle that outlives its world finds nothing.
std::vector<TweenRunner*>& Registry() {
  // Entry 0 is filled with null from the start, so the first runner gets id 1 and id 0 stays free
  // to mean no tween.
  static std::vector<TweenRunner*> runners(1, nullptr);
  return runners;
}
}  // namespace

TweenRunner::TweenRunner(World& world) : world_(world) {
  // Must be read before the push, so that the id equals the index of the new entry.
  id_ = static_cast<uint32_t>(Registry().size());
  Registry().push_back(this);
}

TweenRunner::~TweenRunner() {
  // The entry is blanked, not erased: erasing would shift the ids of later runners.
  Registry()[id_] = nullptr;
}

TweenRunner* TweenRunner::FromId(uint32_t id) {
  auto& runners = Registry();
  return id < runners.size() ? runners[id] : nullptr;
}

double TweenRunner::Now(TweenClock clock) const {
  return clock == TweenClock::Scaled ? world_.Time().timeAsDouble()
                                     : world_.Time().unscaledTimeAsDouble();
}

// ---- storage ------------------------------------------------------------------------------

uint32_t TweenRunner::AllocTrack() {
  // During an update freed slots stay put: the update still reads them by index.
  if (updating_ == 0 && !freeTracks_.empty()) {
    uint32_t index = freeTracks_.back();
    freeTracks_.pop_back();
    return index;
  }
  // Both arrays grow together, because one index addresses a track and its cold data.
  tracks_.emplace_back();
  trackCold_.emplace_back();
  return static_cast<uint32_t>(tracks_.size() - 1);
}

// Holds back freed slots during an update, as AllocTrack does.
uint32_t TweenRunner::AllocSequence() {
  if (updating_ == 0 && !freeSequences_.empty()) {
    uint32_t index = freeSequences_.back();
    freeSequences_.pop_back();
    return index;
  }
  sequences_.emplace_back();
  return static_cast<uint32_t>(sequences_.size() - 1);
}

// Raising the generation makes old handles to this slot fail their lookup. It is saved first
// because the reset overwrites it, and it wraps from 4294967295 to 1, skipping 0. The resets also
// release the accessor and the completion callback.
void TweenRunner::FreeTrack(uint32_t index) {
  Track& t = tracks_[index];
  uint32_t generation = t.generation + 1;
  t = Track{};
  t.generation = generation == 0 ? 1 : generation;
  trackCold_[index] = TrackCold{};
  freeTracks_.push_back(index);
}

// The slot keeps its contents until Reclaim, so code looping over slots can end them as it goes.
void TweenRunner::End(SlotState& state, SlotState how) {
  state = how;
  reclaimDue_ = true;
}

void TweenRunner::Reclaim() {
  if (!reclaimDue_) return;
  reclaimDue_ = false;
  for (uint32_t i = 0; i < tracks_.size(); ++i) {
    const Track& t = tracks_[i];
    // A finished or killed track inside a sequence is left alone: the sequence's child list still
    // holds its index, and a new tween must not take that slot meanwhile.
    if (t.sequence == 0 && (t.state == SlotState::Done || t.state == SlotState::Killed))
      FreeTrack(i);
  }
  for (uint32_t i = 0; i < sequences_.size(); ++i) {
    Sequence& s = sequences_[i];
    if (s.state != SlotState::Done && s.state != SlotState::Killed) continue;
    // Children without a track are plain callbacks; they go away when the sequence is reset below.
    for (const Child& c : s.children)
      if (c.track != kNoTrack) FreeTrack(c.track);
    uint32_t generation = s.generation + 1;
    s = Sequence{};
    s.generation = generation == 0 ? 1 : generation;
    freeSequences_.push_back(i);
  }
}

// Gives null for an index out of range, a recycled slot or a tween that has ended. It does not ask
// whether the owner still lives; IsActive adds that test.
TweenRunner::Track* TweenRunner::LiveTrack(uint32_t index, uint32_t generation) {
  if (index >= tracks_.size()) return nullptr;
  Track& t = tracks_[index];
  return t.generation == generation && t.state == SlotState::Live ? &t : nullptr;
}

const TweenRunner::Track* TweenRunner::LiveTrack(uint32_t index, uint32_t generation) const {
  // The lookup itself changes nothing, so the const version can share it.
  return const_cast<TweenRunner*>(this)->LiveTrack(index, generation);
}

TweenRunner::Sequence* TweenRunner::LiveSequence(uint32_t index, uint32_t generation) {
  if (index >= sequences_.size()) return nullptr;
  Sequence& s = sequences_[index];
  return s.generation == generation && s.state == SlotState::Live ? &s : nullptr;
}

const TweenRunner::Sequence* TweenRunner::LiveSequence(uint32_t index, uint32_t generation) const {
  return const_cast<TweenRunner*>(this)->LiveSequence(index, generation);
}

// Time taken over all loops: 0.5 seconds with 3 loops is 1.5. An endless count is taken as one
// loop, which keeps sequence lengths finite.
float TweenRunner::SpanOf(const Track& t) const {
  return std::max(0.0f, t.duration) * static_cast<float>(t.loops > 0 ? t.loops : 1);
}

// Once begun, the stored length is used. Before that it is the latest end among the children, but
// at least minDuration: with an interval up to 1 and a 2 second tween at 0.5, the result is 2.5.
float TweenRunner::DurationOf(const Sequence& s) const {
  if (s.begun) return s.duration;
  float end = s.minDuration;
  for (const Child& c : s.children) {
    float span = c.track == kNoTrack ? 0.0f : SpanOf(tracks_[c.track]);
    end = std::max(end, c.at + span);
  }
  return end;
}

// ---- creation -----------------------------------------------------------------------------

TweenHandle TweenRunner::Create(const Object& owner, const Object* target,
                                std::unique_ptr<TweenAccessor> accessor, TweenValueKind kind,
                                Vec4 to, float duration) {
  TK_ASSERT(accessor, "a tween needs an accessor");
  uint32_t index = AllocTrack();
  Track& t = tracks_[index];
  t.owner = owner.GetHandle();
  // An empty handle stands for a tween without a target.
  t.target = target ? target->GetHandle() : Handle{};
  t.kind = kind;
  t.accessor = std::move(accessor);
  t.to = to;
  // A NaN duration would poison every later value; it plays as an instant tween.
  t.duration = std::isfinite(duration) && duration > 0 ? duration : 0.0f;
  // An instant tween gets 0 here instead of a division by zero.
  t.invDuration = t.duration > 0 ? 1.0 / t.duration : 0.0;
  // Taken from scaled time, the default clock; SetClock takes a new mark if the tween is moved to
  // the other one.
  t.clockMark = Now(TweenClock::Scaled);
  t.state = SlotState::Live;
  return TweenHandle(id_, index, t.generation);
}

SequenceHandle TweenRunner::CreateSequence(const Object& owner) {
  uint32_t index = AllocSequence();
  Sequence& s = sequences_[index];
  s.owner = owner.GetHandle();
  s.clockMark = Now(TweenClock::Scaled);
  s.state = SlotState::Live;
  return SequenceHandle(id_, index, s.generation);
}

// Matches owners, not targets. Tracks of other owners inside a killed sequence are not marked, yet
// they count as inactive because IsActive also looks at their sequence.
void TweenRunner::KillAllOwnedBy(const Object& owner) {
  Handle h = owner.GetHandle();
  for (Track& t : tracks_)
    if (t.state == SlotState::Live && t.owner == h) End(t.state, SlotState::Killed);
  for (Sequence& s : sequences_)
    if (s.state == SlotState::Live && s.owner == h) End(s.state, SlotState::Killed);
}

size_t TweenRunner::ActiveTweenCount() const {
  size_t n = 0;
  for (const Track& t : tracks_) {
    if (t.state != SlotState::Live || !Alive(t)) continue;
    if (t.sequence != 0) {
      // `sequence` holds the index plus one, so 0 can mean none.
      const Sequence& s = sequences_[t.sequence - 1];
      if (s.state != SlotState::Live || !Alive(s)) continue;
    }
    ++n;
  }
  return n;
}

size_t TweenRunner::ActiveSequenceCount() const {
  return static_cast<size_t>(
      std::count_if(sequences_.begin(), sequences_.end(),
                    [this](const Sequence& s) { return s.state == SlotState::Live && Alive(s); }));
}

// ---- tween handles ------------------------------------------------------------------------

void TweenRunner::SetEase(const TweenHandle& h, Ease ease) {
  if (Track* t = LiveTrack(h.index_, h.generation_)) t->ease = ease;
}

void TweenRunner::SetLoops(const TweenHandle& h, int loops, LoopType type) {
  Track* t = LiveTrack(h.index_, h.generation_);
  if (!t) return;
  t->loops = NormalisedLoops(loops);
  t->loopType = type;
  // Covers loops set after the tween was inserted; Insert covers the opposite order.
  if (t->sequence != 0 && t->loops == kEndlessLoops) {
    world_.Log().Error(
        "tween: an endless tween inside a sequence plays one loop; loop the sequence instead");
    t->loops = 1;
  }
}

void TweenRunner::SetClock(const TweenHandle& h, TweenClock clock) {
  Track* t = LiveTrack(h.index_, h.generation_);
  // Choosing the clock already in use returns early, so the mark does not move.
  if (!t || t->clock == clock) return;
  t->clock = clock;
  // The old mark was read from the other clock and cannot be compared with this one.
  if (!t->begun) t->clockMark = Now(clock);
}

void TweenRunner::SetOnComplete(const TweenHandle& h, std::function<void()> fn) {
  if (LiveTrack(h.index_, h.generation_)) trackCold_[h.index_].onComplete = std::move(fn);
}

void TweenRunner::SetPaused(const TweenHandle& h, bool paused) {
  // Inside a sequence the sequence's own pause rules.
  if (Track* t = LiveTrack(h.index_, h.generation_); t && t->sequence == 0) t->paused = paused;
}

void TweenRunner::Kill(const TweenHandle& h) {
  // If the track sits in a sequence, its slot stays taken until the whole sequence is reclaimed.
  if (Track* t = LiveTrack(h.index_, h.generation_)) End(t->state, SlotState::Killed);
}

bool TweenRunner::IsActive(const TweenHandle& h) const {
  const Track* t = LiveTrack(h.index_, h.generation_);
  if (!t || !Alive(*t)) return false;
  if (t->sequence == 0) return true;
  const Sequence& s = sequences_[t->sequence - 1];
  // A live track counts only as long as the sequence around it does.
  return s.state == SlotState::Live && Alive(s);
}

bool TweenRunner::IsPlaying(const TweenHandle& h) const {
  if (!IsActive(h)) return false;
  // IsActive has already checked the index, so the slot can be read directly.
  const Track& t = tracks_[h.index_];
  return t.sequence == 0 ? !t.paused : !sequences_[t.sequence - 1].paused;
}

// ---- sequence handles ---------------------------------------------------------------------

bool TweenRunner::Editable(const Sequence* s, const char* what) const {
  // A dead handle is ignored silently; only a sequence that has begun is worth a log entry.
  if (!s) return false;
  if (s->begun) {
    world_.Log().Error(std::string("tween: ") + what +
                       " on a sequence that has already begun is ignored");
    return false;
  }
  return true;
}

void TweenRunner::Insert(const SequenceHandle& sh, float time, const TweenHandle& th) {
  Sequence* s = LiveSequence(sh.index_, sh.generation_);
  if (!Editable(s, "Insert")) return;
  // Index and generation are only unique within one runner, so a handle from another world could
  // match an unrelated track here. Other calls are routed by the handle's own runner id and need
  // no such check.
  Track* t = th.runner_ == id_ ? LiveTrack(th.index_, th.generation_) : nullptr;
  if (!t || t->begun || t->sequence != 0) {
    world_.Log().Error(
        "tween: Insert needs a fresh tween of this world (not begun, in no other sequence)");
    return;
  }
  if (!(time >= 0)) time = 0;  // also NaN
  if (t->loops == kEndlessLoops) {
    world_.Log().Error(
        "tween: an endless tween inside a sequence plays one loop; loop the sequence instead");
    t->loops = 1;
  }
  t->sequence = sh.index_ + 1;
  t->start = time;
  // Clears an earlier pause, which could not be lifted later because SetPaused skips tweens in a
  // sequence.
  t->paused = false;
  // Keeps children sorted by time. upper_bound goes past equal times, so children placed at the
  // same moment stay in the order they were added.
  auto at = std::upper_bound(s->children.begin(), s->children.end(), time,
                             [](float value, const Child& c) { return value < c.at; });
  s->children.insert(at, Child{time, th.index_, {}});
}

// The end is measured before the tween joins: after a 2 second tween, the next one starts at 2.
// Insert makes the remaining checks, so a refused Append is logged as "Insert".
void TweenRunner::Append(const SequenceHandle& sh, const TweenHandle& th) {
  if (const Sequence* s = LiveSequence(sh.index_, sh.generation_)) Insert(sh, DurationOf(*s), th);
}

void TweenRunner::InsertCallback(const SequenceHandle& sh, float time, std::function<void()> fn,
                                 bool append) {
  Sequence* s = LiveSequence(sh.index_, sh.generation_);
  if (!Editable(s, "InsertCallback")) return;
  // Replaces whatever `time` the caller passed.
  if (append) time = DurationOf(*s);
  if (!(time >= 0)) time = 0;
  auto at = std::upper_bound(s->children.begin(), s->children.end(), time,
                             [](float value, const Child& c) { return value < c.at; });
  s->children.insert(at, Child{time, kNoTrack, std::move(fn)});
}

void TweenRunner::AppendInterval(const SequenceHandle& sh, float seconds) {
  Sequence* s = LiveSequence(sh.index_, sh.generation_);
  if (!Editable(s, "AppendInterval")) return;
  // Stores an absolute end, not a sum of gaps: on a timeline ending at 2, adding 0.5 stores 2.5,
  // and the next Append starts there. Zero, negative and NaN lengths change nothing.
  if (seconds > 0) s->minDuration = DurationOf(*s) + seconds;
}

// Has no Editable check, so it also takes effect on a sequence that has begun, and endless loops
// are kept.
void TweenRunner::SetLoops(const SequenceHandle& sh, int loops, LoopType type) {
  if (Sequence* s = LiveSequence(sh.index_, sh.generation_)) {
    s->loops = NormalisedLoops(loops);
    s->loopType = type;
  }
}

void TweenRunner::SetClock(const SequenceHandle& sh, TweenClock clock) {
  Sequence* s = LiveSequence(sh.index_, sh.generation_);
  if (!s || s->clock == clock) return;
  s->clock = clock;
  // A sequence that has begun keeps its mark, as in the tween version.
  if (!s->begun) s->clockMark = Now(clock);
}

void TweenRunner::SetOnComplete(const SequenceHandle& sh, std::function<void()> fn) {
  if (Sequence* s = LiveSequence(sh.index_, sh.generation_)) s->onComplete = std::move(fn);
}

void TweenRunner::SetPaused(const SequenceHandle& sh, bool paused) {
  if (Sequence* s = LiveSequence(sh.index_, sh.generation_)) s->paused = paused;
}

void TweenRunner::Kill(const SequenceHandle& sh) {
  // Marks the sequence alone; its tracks are freed with it in Reclaim.
  if (Sequence* s = LiveSequence(sh.index_, sh.generation_)) End(s->state, SlotState::Killed);
}

bool TweenRunner::IsActive(const SequenceHandle& sh) const {
  const Sequence* s = LiveSequence(sh.index_, sh.generation_);
  return s && Alive(*s);
}

bool TweenRunner::IsPlaying(const SequenceHandle& sh) const {
  // IsActive must come first: it proves the index valid before the slot is read.
  return IsActive(sh) && !sequences_[sh.index_].paused;
}

float TweenRunner::Duration(const SequenceHandle& sh) const {
  const Sequence* s = LiveSequence(sh.index_, sh.generation_);
  return s ? DurationOf(*s) : 0.0f;
}

double TweenRunner::Elapsed(const SequenceHandle& sh) const {
  const Sequence* s = LiveSequence(sh.index_, sh.generation_);
  // Returns the running total kept in the slot, or 0 once the sequence has ended.
  return s ? s->elapsed : 0.0;
}

}  // namespace Engine
