#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.hpp"

namespace Engine {

class Component;
class World;

/// Identifies a running routine for `StopRoutine`; stale ids do nothing.
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
};

/// A resumable routine: a C++20 coroutine started on a component with `StartRoutine`. It runs
/// at once up to its first `co_await`, then resumes in the frame loop; it stops, without running
/// further, when its component's object becomes inactive or is destroyed.
///
/// `co_await Other(...)` inside a routine starts `Other` on the same component and waits for it
/// to end; `co_await WaitForRoutine(id)` waits for a routine already started.
class Routine {
 public:
  enum class Wait { None, NextFrame, Seconds, SecondsRealtime, FixedStep, Until, Routine };

  struct promise_type {
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    World* world = nullptr;
    Component* owner = nullptr;
    Wait wait = Wait::None;
    std::function<bool()> condition;  ///< What a `WaitUntil` waits for.
    RoutineId awaited;                ///< The routine a `WaitForRoutine` waits for.
    double until = 0;                 ///< Game or real time at which a timed wait ends.
    int64_t sinceFrame = 0;           ///< Frame in which the routine suspended.
    int64_t sinceStep = 0;            ///< Fixed step count at which the routine suspended.
    std::exception_ptr error;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  /// Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

  /// Awaited inside another routine: runs on the awaiting routine's component, and the awaiting
  /// routine goes on when it ends (at once if it ends in its first segment).
  bool await_ready() const noexcept { return !handle_; }
  bool await_suspend(Handle awaiting);
  void await_resume() const noexcept {}

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

/// Resume in the next frame, after `Update`.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Resume once `seconds` of game time have passed; always at least one frame later.
struct WaitSeconds {
  explicit WaitSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Resume once `seconds` of real (unscaled) time have passed; at least one frame later.
struct WaitSecondsRealtime {
  explicit WaitSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Resume in the next physics step, after `FixedUpdate`.
struct WaitFixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Goes on at once when `condition` already holds; else checks it in each later frame, after
/// `Update`, and resumes in the first frame it holds. A condition that throws ends the routine
/// (the error is logged; an assertion may stop the run instead, see `World`).
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return !condition || condition(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

/// Waits until the routine `id` is no longer running: ended, stopped, or gone with its
/// component. Goes on at once for a stale id; else resumes in the frame phase (or fixed step)
/// in which the other one ends.
struct WaitForRoutine {
  explicit WaitForRoutine(RoutineId r) : id(r) {}
  RoutineId id;
  bool await_ready() const noexcept { return !id; }
  bool await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Runs the routines and the scheduled calls of one world.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(World& world) : world_(world) {}
  ~RoutineScheduler();

  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  /// Stops every routine and scheduled call of `owner` without calling back.
  void StopAll(const Component& owner);
  bool IsRunning(RoutineId id) const;

  void Invoke(Component& owner, std::string key, std::function<void()> fn, float delay,
              float repeatRate = -1, bool realtime = false);
  void CancelInvoke(const Component& owner, std::string_view key);
  void CancelInvokes(const Component& owner);
  bool IsInvoking(const Component& owner, std::string_view key) const;

  /// Frame phase: routines waiting for a frame or a time, then scheduled calls that are due.
  void RunFramePhase();
  /// After each step's `FixedUpdate`: routines waiting for the fixed step.
  void RunFixedPhase(int64_t stepCount);
  size_t RunningCount() const;
  /// Scheduled calls still waiting (one-shot or repeating), for leak checks.
  size_t ScheduledCallCount() const;
  /// Ends every routine and call without calling back (world teardown).
  void Clear();

 private:
  struct Entry {
    Routine::Handle handle;
    Ref<Component> owner;
    uint64_t id = 0;
    bool running = false;
    bool stopped = false;
  };
  struct Invocation {
    Ref<Component> owner;
    std::string key;
    std::function<void()> fn;
    double due = 0;
    double rate = -1;
    bool realtime = false;
    bool dead = false;
  };
  bool Resume(size_t index);
  void Compact();
  bool Due(const Routine::promise_type& p, bool fixedPhase, int64_t step) const;
  void ResumeDue(bool fixedPhase, int64_t step);
  bool AnyAwaitingDue(bool worthLooking) const;

  World& world_;
  std::vector<Entry> entries_;
  std::vector<Invocation> invocations_;
  uint64_t nextId_ = 1;
  int iterating_ = 0;
  std::exception_ptr pendingError_;
};

}  // namespace Engine
