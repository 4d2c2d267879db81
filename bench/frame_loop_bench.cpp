/*
 * Times a world frame over many behaviours whose callbacks do no work, which shows the cost of
 * running them.
 */
#include <benchmark/benchmark.h>

#include "engine/core/world.hpp"

namespace {

class Idle : public Engine::Behaviour {
 public:
  void Update() override { benchmark::DoNotOptimize(this); }
  void FixedUpdate() override { benchmark::DoNotOptimize(this); }
};

// One frame of 1/50 s (exactly one physics step) with N idle behaviours.
void FrameLoop_IdleComponents(benchmark::State& state) {
  Engine::World world;
  for (int64_t i = 0; i < state.range(0); ++i) world.CreateObject("idle").AddComponent<Idle>();
  // This untimed frame keeps whatever the world does only in its first frame out of the
  // measurement.
  world.Frame(0.02);
  for (auto _ : state) world.Frame(0.02);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameLoop_IdleComponents)
    ->Name("FrameLoop/IdleComponents")
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
