/*
 * Measures whole frames, world update plus drawing, for an empty world and for the demo scene.
 * Both benchmarks run through RunFrames, which opens a window, fills the world, starts the
 * renderer and draws a few untimed frames before the measured loop. The window has to exist before
 * the renderer's Init, which is told which kind of context it has; a failure of either skips the
 * benchmark with its error text.
 */
#include <benchmark/benchmark.h>

#include "engine/platform/input.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/render_system.hpp"
#include "tests/engine/render/render_demo_scene.hpp"

namespace {

constexpr int kWidth = 540, kHeight = 960;

/// One frame of the world and its drawing, waited for, under the screenshot test's set-up.
void RunFrames(benchmark::State& state, bool demo) {
  Engine::WindowSettings settings;
  settings.width = kWidth;
  settings.height = kHeight;
  settings.msaaSamples = 0;  // the renderer multisamples its own targets
  settings.vsync = false;
  std::string error;
  std::unique_ptr<Engine::Window> window = Engine::Window::Open(settings, &error);
  if (!window) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  Engine::World world;
  world.Get<Engine::Input>().SetScreen({kWidth, kHeight}, 160);
  if (demo) {
    RenderDemo::Build3D(world);
    RenderDemo::BuildUi(world);
  }
  Engine::RenderSystem renderer;
  renderer.SetMsaaSamples(static_cast<int>(state.range(0)));
  if (!renderer.Init(window->IsGles())) {
    state.SkipWithError(("renderer: " + renderer.LastError()).c_str());
    return;
  }
  for (int i = 0; i < 3; ++i) {
    world.Frame();
    renderer.Draw(world, kWidth, kHeight);
  }
  // Waits for the warm-up draws, so their leftover work is not charged to the first timed
  // iteration.
  renderer.Finish();
  for (auto _ : state) {
    world.Frame();
    renderer.Draw(world, kWidth, kHeight);
    renderer.Finish();
  }
  // A rate counter divides by elapsed time: 120 iterations in 2 s report 60.
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // Taken from the last frame drawn, not summed over the iterations.
  state.counters["drawCalls"] = renderer.LastStats().drawCalls;
  state.counters["msaa"] = renderer.MsaaSamples();
  renderer.Shutdown();
}

// Baseline: the sky and an empty overlay, so the ratio shows what the scene itself costs.
void Render_EmptyWorld(benchmark::State& state) {
  RunFrames(state, false);
}
void Render_DemoScene(benchmark::State& state) {
  RunFrames(state, true);
}

BENCHMARK(Render_EmptyWorld)
    ->Name("Render/EmptyWorld")
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Render_DemoScene)
    ->Name("Render/DemoScene")
    ->Arg(0)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
