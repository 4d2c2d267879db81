/*
 * Times two ways of producing short-lived effects in a world: taking them from the object pool and
 * handing them back, or instantiating and destroying them. Both benchmarks build the same
 * template, fill a pointer array, release each entry and run one world frame inside the timed
 * loop, so their per-item figures compare directly.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/asset.hpp"
#include "engine/core/world.hpp"
#include "engine/pool/object_pool.hpp"

namespace {

const Engine::Template& EffectTemplate(Engine::World& world) {
  return world.Assets().Create<Engine::FunctionTemplate>(
      "effect", [](Engine::World& w, Engine::Transform* parent) -> Engine::GameObject& {
        Engine::GameObject& root = w.CreateObject("effect", parent);
        // The root plus three children make one effect four objects, so Arg(100) handles 400
        // objects per iteration.
        for (int i = 0; i < 3; ++i) w.CreateObject("part", &root.GetTransform());
        return root;
      });
}

// N effects out and back per frame through the pool: reuse only, after the first frame.
void Pool_SpawnDespawn(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  Engine::World world;
  const Engine::Template& effect = EffectTemplate(world);
  Engine::ObjectPool& pool = world.Get<Engine::ObjectPool>();
  // Sized before timing starts, so the array's own allocation stays out of the figures.
  std::vector<Engine::GameObject*> out(n);
  for (auto _ : state) {
    for (size_t i = 0; i < n; ++i)
      out[i] = pool.Spawn(effect, Engine::Vec3(1, 0, 0), Engine::kIdentity);
    for (size_t i = 0; i < n; ++i) pool.Despawn(*out[i]);
    world.Frame();
  }
  // Items are effects, not objects: 100 per iteration for Arg(100).
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Pool_SpawnDespawn)->Name("Pool/SpawnDespawn")->Arg(100)->Unit(benchmark::kMicrosecond);

// Baseline: the same effects made and destroyed each frame.
void Pool_InstantiateDestroy(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  Engine::World world;
  const Engine::Template& effect = EffectTemplate(world);
  std::vector<Engine::GameObject*> out(n);
  for (auto _ : state) {
    for (size_t i = 0; i < n; ++i)
      out[i] = &Engine::Instantiate(effect, Engine::Vec3(1, 0, 0), Engine::kIdentity);
    for (size_t i = 0; i < n; ++i) world.Destroy(*out[i]);
    world.Frame();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Pool_InstantiateDestroy)
    ->Name("Pool/InstantiateDestroy")
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
