#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/world.hpp"
#include "engine/tween/tweens.hpp"

namespace {

// One runner update with N running float tweens, each writing its own float.
void Tween_Update(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  Engine::World world;
  Engine::GameObject& owner = world.CreateObject("owner");
  std::vector<float> values(n, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    float* v = &values[i];
    Engine::TweenFloat(
        owner, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1e6f);
  }
  Engine::TweenRunner& runner = world.Get<Engine::TweenRunner>();
  world.Frame();  // all have begun
  for (auto _ : state) {
    runner.PostUpdate();
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Tween_Update)->Name("Tween/Update")->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Baseline for the ratio: per value, the eased write a tween must do at least (its own time,
// duration and ease), as a bare loop over arrays with no owner checks and no setter call.
void Tween_BareLoop(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  std::vector<float> values(n, 0.0f), from(n, 0.0f), to(n, 1.0f);
  std::vector<double> elapsed(n, 0.5), inverseDuration(n, 1e-6);
  for (auto _ : state) {
    for (size_t i = 0; i < n; ++i) {
      float p = Engine::EaseValue(Engine::kDefaultEase,
                                  static_cast<float>(elapsed[i] * inverseDuration[i]));
      values[i] = from[i] + (to[i] - from[i]) * p;
    }
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Tween_BareLoop)->Name("Tween/BareLoop")->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
