/*
 * Runs a world's coroutines and delayed calls. An awaiter records in the promise what the routine
 * waits for; the frame and fixed phases test that record with `Due` and continue the coroutine
 * through `Resume`. User code may start or stop work in the middle of a pass, so entries are
 * flagged rather than erased, loops go by index, and `Compact` erases once no pass is on the
 * stack. The owner's `routineCount_` goes up with a started routine or scheduled call and comes
 * down when that is flagged as over.
 */
#include "engine/core/routine.hpp"

#include <algorithm>

#include "engine/core/world.hpp"

namespace Engine {

namespace {
// Slack in seconds for clocks that land just short: a wait until 1.0 is due at 0.9999995.
constexpr double kDueEpsilon = 1e-6;

std::string OwnerPath(const Ref<Component>& owner) {
  const Component* c = owner.Get();
  return c ? c->GetTransform().Path() : std::string("a destroyed object");
}

// Needs `p.world`, which `Start` sets before the first resume. The frame and step are stored for
// every kind of wait; `Due` compares them strictly, so a frame wait cannot end in the frame it
// began.
void Suspend(Routine::Handle h, Routine::Wait wait, double until) {
  auto& p = h.promise();
  World& w = *p.world;
  p.wait = wait;
  p.until = until;
  p.sinceFrame = w.Time().frameCount();
  p.sinceStep = w.FixedStepCount();
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  Suspend(h, Routine::Wait::NextFrame, 0);
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  Suspend(h, Routine::Wait::Seconds, h.promise().world->Time().timeAsDouble() + seconds);
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  Suspend(h, Routine::Wait::SecondsRealtime,
          h.promise().world->Time().unscaledTimeAsDouble() + seconds);
}

void WaitFixedStep::await_suspend(Routine::Handle h) const noexcept {
  Suspend(h, Routine::Wait::FixedStep, 0);
}

// The condition moves into the promise, where `Due` can reach it. `await_ready` has already tried
// it once in this frame.
void WaitUntil::await_suspend(Routine::Handle h) {
  Suspend(h, Routine::Wait::Until, 0);
  h.promise().condition = std::move(condition);
}

// Returning false lets the caller continue without suspending, which covers ids that have ended or
// were never issued.
bool WaitForRoutine::await_suspend(Routine::Handle h) const {
  if (!h.promise().world->Routines().IsRunning(id)) return false;
  Suspend(h, Routine::Wait::Routine, 0);
  h.promise().awaited = id;
  return true;
}

// The child's first segment runs inside `Start`. If it ends there the id is 0, which matches no
// entry as ids begin at 1, so the awaiting routine goes on at once. An exception from that segment
// is rethrown by `Start` and surfaces at the `co_await`.
bool Routine::await_suspend(Handle awaiting) {
  Component& owner = *awaiting.promise().owner;
  RoutineId id = awaiting.promise().world->Routines().Start(owner, std::move(*this));
  return WaitForRoutine(id).await_suspend(awaiting);
}

RoutineScheduler::~RoutineScheduler() {
  Clear();
}

void RoutineScheduler::Clear() {
  for (Entry& e : entries_)
    if (e.handle && !e.running) e.handle.destroy();
  entries_.clear();
  invocations_.clear();
}

// Owns the coroutine from here on and runs its first segment before returning. The id is empty
// when the routine was refused or has already ended; an exception in this segment goes to the
// caller, not to the log.
RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!owner.GetGameObject().ActiveInHierarchy() || owner.GetGameObject().IsMarkedForDestroy()) {
    world_.Log().Warning("StartRoutine on inactive object " + owner.GetTransform().Path() +
                         " ignored");
    h.destroy();
    return {};
  }
  h.promise().world = &world_;
  h.promise().owner = &owner;
  uint64_t id = nextId_++;
  // Registered and counted before the first resume, so the routine can already be found and
  // stopped from within its own first segment.
  entries_.push_back({h, Ref<Component>(owner), id, false, false});
  ++owner.routineCount_;
  std::exception_ptr error;
  size_t index = entries_.size() - 1;
  // Holds off `Compact` in any phase run from inside the routine, which would otherwise shift
  // `index`.
  ++iterating_;
  bool alive = Resume(index);
  if (!alive) error = std::exchange(pendingError_, nullptr);
  --iterating_;
  if (error) std::rethrow_exception(error);
  return alive ? RoutineId{id} : RoutineId{};
}

// Runs one segment and returns true if the routine is still waiting. On false the frame is gone
// and `pendingError_` holds its exception, if any, for the caller to take.
bool RoutineScheduler::Resume(size_t index) {
  Routine::Handle h = entries_[index].handle;
  entries_[index].running = true;
  h.resume();
  // The routine may have started others: the vector may have moved.
  Entry& e = entries_[index];
  e.running = false;
  if (!h.done() && !e.stopped) return true;
  // The promise lives in the frame, so the error is copied out before the frame is destroyed.
  pendingError_ = h.promise().error;
  h.destroy();
  e.handle = {};
  // A routine stopped during its segment was already taken off the owner's count.
  if (!e.stopped) {
    e.stopped = true;
    if (Component* owner = e.owner.Get()) --owner->routineCount_;
  }
  return false;
}

void RoutineScheduler::Stop(RoutineId id) {
  for (Entry& e : entries_) {
    if (e.id != id.value || e.stopped) continue;
    e.stopped = true;
    if (Component* owner = e.owner.Get()) --owner->routineCount_;
    // A routine stopping itself finishes its segment; its frame goes when it suspends.
    if (!e.running && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
    return;
  }
}

// Call it while the owner's handle still resolves: once released, `Get` returns null and no entry
// matches.
void RoutineScheduler::StopAll(const Component& owner) {
  for (Entry& e : entries_) {
    if (e.stopped || e.owner.Get() != &owner) continue;
    e.stopped = true;
    if (!e.running && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  }
  for (Invocation& inv : invocations_)
    if (!inv.dead && inv.owner.Get() == &owner) inv.dead = true;
  const_cast<Component&>(owner).routineCount_ = 0;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  for (const Entry& e : entries_)
    if (e.id == id.value) return !e.stopped;
  return false;
}

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

size_t RoutineScheduler::ScheduledCallCount() const {
  return static_cast<size_t>(std::count_if(invocations_.begin(), invocations_.end(),
                                           [](const Invocation& i) { return !i.dead; }));
}

// The due time is kept on the clock it is later compared with. A delay of 2 at time 10 with rate
// 0.5 gives 12, 12.5, 13; a rate of 0 or less runs once, and a negative delay counts as 0.
void RoutineScheduler::Invoke(Component& owner, std::string key, std::function<void()> fn,
                              float delay, float repeatRate, bool realtime) {
  if (!owner.GetGameObject().ActiveInHierarchy()) return;
  double now = realtime ? world_.Time().unscaledTimeAsDouble() : world_.Time().timeAsDouble();
  invocations_.push_back({Ref<Component>(owner), std::move(key), std::move(fn),
                          now + std::max(0.0f, delay), repeatRate, realtime, false});
  ++owner.routineCount_;
}

void RoutineScheduler::CancelInvoke(const Component& owner, std::string_view key) {
  for (Invocation& inv : invocations_) {
    if (inv.dead || inv.owner.Get() != &owner || inv.key != key) continue;
    inv.dead = true;
    --const_cast<Component&>(owner).routineCount_;
  }
}

void RoutineScheduler::CancelInvokes(const Component& owner) {
  for (Invocation& inv : invocations_) {
    if (inv.dead || inv.owner.Get() != &owner) continue;
    inv.dead = true;
    --const_cast<Component&>(owner).routineCount_;
  }
}

bool RoutineScheduler::IsInvoking(const Component& owner, std::string_view key) const {
  for (const Invocation& inv : invocations_)
    if (!inv.dead && inv.owner.Get() == &owner && inv.key == key) return true;
  return false;
}

bool RoutineScheduler::Due(const Routine::promise_type& p, bool fixedPhase, int64_t step) const {
  const Time& t = world_.Time();
  switch (p.wait) {
    case Routine::Wait::FixedStep:
      return fixedPhase && step > p.sinceStep;
    case Routine::Wait::Seconds:
      return !fixedPhase && t.frameCount() > p.sinceFrame &&
             t.timeAsDouble() + kDueEpsilon >= p.until;
    case Routine::Wait::SecondsRealtime:
      return !fixedPhase && t.frameCount() > p.sinceFrame &&
             t.unscaledTimeAsDouble() + kDueEpsilon >= p.until;
    // Tested in both phases and without a frame check, so a waiter can continue in the very phase
    // that ended the other routine.
    case Routine::Wait::Routine:
      return !IsRunning(p.awaited);
    case Routine::Wait::Until:
      return !fixedPhase && t.frameCount() > p.sinceFrame && (!p.condition || p.condition());
    case Routine::Wait::NextFrame:
    case Routine::Wait::None:
      return !fixedPhase && t.frameCount() > p.sinceFrame;
  }
  return false;
}

// If A waits for B and B for C, stored in that order, C ends in pass 0, B resumes in pass 1 and A
// in pass 2. A chain too long for eight passes continues in the next phase.
void RoutineScheduler::ResumeDue(bool fixedPhase, int64_t step) {
  // A routine that waits for a later one (one it started) resumes in the pass in which that
  // one ends: a few more passes pick those up, only for such waits.
  for (int pass = 0; pass < 8; ++pass) {
    bool onlyAwaiting = pass > 0;
    bool resumedAwaiting = false;
    // Fixed before the loop: routines started during this pass are not visited in it.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      Entry& e = entries_[i];
      if (e.stopped || e.running || !e.handle) continue;
      Component* owner = e.owner.Get();
      if (!owner || !owner->GetGameObject().ActiveInHierarchy()) {
        e.stopped = true;
        e.handle.destroy();
        e.handle = {};
        if (owner) --owner->routineCount_;
        continue;
      }
      const Routine::promise_type& p = e.handle.promise();
      bool awaiting = p.wait == Routine::Wait::Routine;
      if (onlyAwaiting && !awaiting) continue;
      // The owner's path only for a message: built when one is written, not for every check.
      Ref<Component> ownerRef = e.owner;
      // Uses a copied ref because `e` may dangle after `Resume` if the vector grew.
      auto path = [&ownerRef] { return OwnerPath(ownerRef); };
      bool due = false;
      try {
        due = Due(p, fixedPhase, step);
      } catch (const std::exception& ex) {
        world_.Log().Error("routine of " + path() + ": the awaited condition failed: " + ex.what());
        Stop(RoutineId{e.id});
        continue;
      } catch (...) {
        world_.Log().Error("routine of " + path() + ": the awaited condition failed");
        Stop(RoutineId{e.id});
        continue;
      }
      if (!due) continue;
      resumedAwaiting = resumedAwaiting || awaiting;
      if (!Resume(i)) {
        // No error here means a normal end or a stop. Errors are logged so that the remaining
        // routines still run.
        if (auto error = std::exchange(pendingError_, nullptr)) {
          try {
            std::rethrow_exception(error);
          } catch (const std::exception& ex) {
            world_.Log().Error("routine of " + path() + ": " + ex.what());
          } catch (...) {
            world_.Log().Error("routine of " + path() + ": unknown error");
          }
        }
      }
    }
    if (!AnyAwaitingDue(resumedAwaiting || pass == 0)) break;
  }
}

// After pass 0 a scan is worthwhile only if a waiter was resumed, since its end may release
// another.
bool RoutineScheduler::AnyAwaitingDue(bool worthLooking) const {
  if (!worthLooking) return false;
  for (const Entry& e : entries_)
    if (!e.stopped && !e.running && e.handle && e.handle.promise().wait == Routine::Wait::Routine &&
        !IsRunning(e.handle.promise().awaited))
      return true;
  return false;
}

void RoutineScheduler::RunFixedPhase(int64_t stepCount) {
  ++iterating_;
  ResumeDue(true, stepCount);
  --iterating_;
  if (iterating_ == 0) Compact();
}

void RoutineScheduler::RunFramePhase() {
  ++iterating_;
  ResumeDue(false, 0);
  size_t count = invocations_.size();
  for (size_t i = 0; i < count; ++i) {
    // Calls may add invocations: index, never keep a reference across a call.
    for (int repeat = 0; repeat < 16; ++repeat) {
      Invocation& inv = invocations_[i];
      if (inv.dead) break;
      Component* owner = inv.owner.Get();
      if (!owner || !owner->GetGameObject().ActiveInHierarchy()) {
        inv.dead = true;
        if (owner) --owner->routineCount_;
        break;
      }
      double now =
          inv.realtime ? world_.Time().unscaledTimeAsDouble() : world_.Time().timeAsDouble();
      if (now + kDueEpsilon < inv.due) break;
      // Copied because the call may grow `invocations_` and move the stored function while it
      // runs.
      std::function<void()> fn = inv.fn;
      // Settled before the call, so a one-shot no longer counts as invoking inside its own
      // callback and cancelling there cannot lower the count twice.
      if (inv.rate > 0) {
        inv.due += inv.rate;
      } else {
        inv.dead = true;
        --owner->routineCount_;
      }
      Ref<Component> ownerRef = inv.owner;
      try {
        fn();
      } catch (const std::exception& ex) {
        world_.Log().Error("scheduled call of " + OwnerPath(ownerRef) + ": " + ex.what());
      }
      if (invocations_[i].dead) break;
    }
  }
  --iterating_;
  if (iterating_ == 0) Compact();
}

// Run only with `iterating_` at 0, since erasing shifts the indices that running loops hold.
void RoutineScheduler::Compact() {
  std::erase_if(entries_, [](const Entry& e) { return e.stopped && !e.running && !e.handle; });
  std::erase_if(invocations_, [](const Invocation& inv) { return inv.dead; });
}

}  // namespace Engine
