#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/world_system.hpp"

namespace Engine {
class World;
}

/// Runs chains of blasts without nesting calls. A blast that sets off another one would call
/// it from inside its own sweep, so a row of explosive furniture would nest one call level per
/// piece. Instead each piece of work is a task on an explicit stack, done one step at a time:
/// the task on top always runs next, which keeps the order the nested calls would have had
/// (a blast set off mid-sweep finishes before the sweep goes on) at a constant call depth.
class BlastChain final : public Engine::WorldService {
 public:
  /// One step of a task; returns true once the task is done.
  using Step = std::function<bool()>;

  explicit BlastChain(Engine::World&) {}

  /// The chain of `world`.
  static BlastChain& Of(Engine::World& world);

  /// True while a chain is being run (a task pushed now runs before the current call returns).
  bool Running() const { return running; }
  /// Tasks waiting or running.
  size_t Depth() const { return tasks.size(); }
  /// Adds a task on top. When no chain runs, runs the whole chain before returning.
  void Push(Step step);
  /// Adds a task at `index` (0 is the bottom), under the tasks pushed since `Depth()` was
  /// `index`, so it runs after them. When no chain runs, runs the task now.
  void Insert(size_t index, Step step);

 private:
  void Run();

  std::vector<std::unique_ptr<Step>> tasks;
  bool running = false;
};
