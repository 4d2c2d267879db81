/*
 * Works off a stack of steps in one loop. While it runs, `Push` and `Insert` only add; the
 * outermost call starts it and returns once the stack is empty or a step throws.
 */
#include "game/destruction/blast_chain.hpp"

#include <algorithm>

#include "engine/core/world.hpp"

BlastChain& BlastChain::Of(Engine::World& world) {
  return world.Get<BlastChain>();
}

void BlastChain::Push(Step step) {
  tasks.push_back(std::make_unique<Step>(std::move(step)));
  if (!running) Run();
}

void BlastChain::Insert(size_t index, Step step) {
  index = std::min(index, tasks.size());
  tasks.insert(tasks.begin() + static_cast<std::ptrdiff_t>(index),
               std::make_unique<Step>(std::move(step)));
  if (!running) Run();
}

void BlastChain::Run() {
  running = true;
  while (!tasks.empty()) {
    // Steps push and insert tasks: keep the running one by address, never by index.
    Step* top = tasks.back().get();
    bool done = true;
    try {
      done = (*top)();
    } catch (...) {
      // Dropping the rest and clearing the flag lets the next `Push` start a fresh chain.
      tasks.clear();
      running = false;
      throw;
    }
    // An unfinished step stays in place: whatever it pushed runs first, then it is called again.
    if (!done) continue;
    auto it = std::find_if(tasks.rbegin(), tasks.rend(),
                           [top](const std::unique_ptr<Step>& t) { return t.get() == top; });
    if (it != tasks.rend()) tasks.erase(std::next(it).base());
  }
  running = false;
}
