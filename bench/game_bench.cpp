/*
 * Plays a staged moment on a fresh world and finds the costliest frame from the first kill on. Two
 * world systems bracket the physics step: one stamps the start in a shared clock service, the
 * other adds the elapsed span to the same clock. The benchmark resets that clock before each
 * frame, times the frame together with building its render queue, and keeps the physics time
 * belonging to the winning frame. Sums over the iterations become averages and physics ratios in
 * the counters.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/demo.hpp"
#include "app/services.hpp"
#include "engine/camera/camera.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/settings_store.hpp"
#include "engine/render/render_queue.hpp"
#include "engine/render/render_scene.hpp"
#include "framework/base_template/game_context_base.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level.hpp"
#include "game/flow/level_frame.hpp"
#include "thread_clock.hpp"

// The game's busiest frame: in an ordinary level of the shipped content, the runner kicks into
// a crowd of ten enemies standing by a table. Each iteration plays that moment headless and
// reports the most expensive frame (input to draw list) against the physics step inside it.
// The frame is picked and the ratio taken by the thread's CPU time, wall time reported beside.
namespace {

using Bench::Instant;
using Bench::Span;

/// Brackets the physics step of each fixed step (physics runs at priority 0).
struct PhysicsClock final : Engine::WorldService {
  explicit PhysicsClock(Engine::World&) {}
  Instant start{};
  // Adds up over the fixed steps of one frame, so a frame that runs two steps reports both; the
  // benchmark clears it before each `world.Frame()`.
  Span frame;  ///< Physics time of the frame being run.
};
class PhysicsStart final : public Engine::WorldSystem {
 public:
  explicit PhysicsStart(Engine::World& world) : clock(world.Get<PhysicsClock>()) {}
  int Priority() const override { return -1; }
  void PhysicsStep(float) override { clock.start = Instant::Now(); }
  PhysicsClock& clock;
};
class PhysicsEnd final : public Engine::WorldSystem {
 public:
  explicit PhysicsEnd(Engine::World& world) : clock(world.Get<PhysicsClock>()) {}
  int Priority() const override { return 1; }
  void PhysicsStep(float) override { clock.frame += Span::Since(clock.start); }
  PhysicsClock& clock;
};

void Game_BusiestFrame(benchmark::State& state) {
  std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("tk-bench-game-" + std::to_string(::getpid()));
  Span frames, physics;
  int kills = 0;
  for (auto _ : state) {
    // Starts from an empty data folder, so nothing stored by one iteration can change the next;
    // the process id in its name keeps parallel runs apart.
    std::filesystem::remove_all(data);
    App::Options options;
    options.seed = 18;
    options.dataDir = data.string();
    Engine::World world(options.seed);
    App::ConfigureServices(world, options);
    world.Get<Engine::SettingsStore>().SetInt("CurrentLevel", 3);
    PhysicsClock& clock = world.Get<PhysicsClock>();
    world.Get<PhysicsStart>();
    Engine::ContentReport report;
    if (!App::LoadGameScene(world, options, report)) {
      state.SkipWithError(report.Text().c_str());
      return;
    }
    world.Get<PhysicsEnd>();
    world.Frames(3);
    Level* level = LevelFrame::Instance().CurrentLevel();
    Engine::Transform& player = world.FindObject("Player")->GetTransform();
    Engine::Vec3 at = player.Position() + Engine::Vec3(0, 0, 5);
    auto& loader = world.Get<Engine::ContentLoader>();
    const Engine::Template* stander =
        loader.LoadTemplate("templates/game/enemies/stander.json", report);
    const Engine::Template* table =
        loader.LoadTemplate("templates/game/gen/props/table.json", report);
    // Ten steps of 0.628 radians go about once round a circle of radius 1.3 centred 1.5 past `at`:
    // i = 0 stands at z + 2.8 and i = 5 at z + 0.2.
    for (int i = 0; i < 10; ++i) {
      Engine::GameObject& e = stander->Build(world, &level->GetTransform());
      float a = static_cast<float>(i) * 0.628f;
      e.GetTransform().SetPosition(at +
                                   Engine::Vec3(std::sin(a) * 1.3f, 0, 1.5f + std::cos(a) * 1.3f));
    }
    table->Build(world, &level->GetTransform())
        .GetTransform()
        .SetPosition(at + Engine::Vec3(2.2f, 0, 1.5f));
    auto& input = world.Get<Engine::Input>();
    // The press comes before the first timed frame; the moves in the loop then hold the drag 140
    // units along y from it.
    input.PushPointer({Engine::PointerEvent::Phase::Down, 0, {270, 200}});
    Engine::RenderQueue queue;
    const Engine::Camera* camera = Engine::Camera::Main(world);
    auto* context = GameManager::MyInstance()->Context();
    int killedAt = -1;
    Span frameMax, physicsOfMax;
    for (int frame = 0; frame < 600; ++frame) {
      input.PushPointer({Engine::PointerEvent::Phase::Move, 0, {270, 340}});
      clock.frame = Span();
      Instant start = Instant::Now();
      world.Frame();
      world.Get<Engine::RenderScene>().BuildQueue(queue, camera);
      Span spent = Span::Since(start);
      // Checked before the maximum, so the frame of the first kill can itself win.
      if (killedAt < 0 && context->GetInt("StepIndex") > 0) killedAt = frame;
      // Chosen by whole-frame CPU time; the physics span is taken from that same frame, so the
      // ratio compares parts of one frame and not two separate maxima.
      if (killedAt >= 0 && spent.cpu > frameMax.cpu) {
        frameMax = spent;
        physicsOfMax = clock.frame;
      }
      // With the first kill in frame 100 the loop stops after frame 191; without a kill it runs
      // the full 600 and the benchmark is skipped with an error.
      if (killedAt >= 0 && frame > killedAt + 90) break;
    }
    if (killedAt < 0) {
      state.SkipWithError("the kick never landed");
      return;
    }
    state.SetIterationTime(frameMax.cpu);
    frames += frameMax;
    physics += physicsOfMax;
    kills = context->GetInt("StepIndex");
  }
  std::filesystem::remove_all(data);
  double n = static_cast<double>(state.iterations());
  // Seconds summed over the iterations become the mean in milliseconds: 0.05 s over 5 iterations
  // gives 10 ms.
  auto ms = [n](double seconds) { return n > 0 ? seconds / n * 1000 : 0; };
  state.counters["frame_ms"] = ms(frames.cpu);
  state.counters["physics_ms"] = ms(physics.cpu);
  state.counters["frame_per_physics"] = physics.cpu > 0 ? frames.cpu / physics.cpu : 0;
  state.counters["wall_frame_ms"] = ms(frames.wall);
  state.counters["wall_physics_ms"] = ms(physics.wall);
  state.counters["wall_frame_per_physics"] = physics.wall > 0 ? frames.wall / physics.wall : 0;
  state.counters["kills"] = kills;
}
BENCHMARK(Game_BusiestFrame)
    ->Name("Game/BusiestFrame")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
