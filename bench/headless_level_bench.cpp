#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/bot.hpp"
#include "app/level_report.hpp"
#include "app/play_session.hpp"
#include "app/services.hpp"
#include "engine/platform/settings_store.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_frame.hpp"
#include "thread_clock.hpp"

// A bot-played ordinary level, headless on one core: how many seconds of game time run per
// second of wall time, and how much of that wall time goes into the physics steps (pushing
// transforms, the Bullet step and the contact callbacks), by the thread's CPU time (wall time
// beside it). The physics step is the baseline: the whole frame should cost at most about 1.3
// times it.
namespace {

using Bench::Instant;
using Bench::Span;

/// Clocks the physics part of every fixed step: from the first system's push of transforms
/// to the end of the last system's step.
class PhysicsClock final : public Engine::WorldSystem {
 public:
  struct Begin final : Engine::WorldSystem {
    explicit Begin(Engine::World& world) : clock(world.Get<PhysicsClock>()) {}
    int Priority() const override { return -1000000; }
    void PrePhysicsStep(int, int) override { clock.start = Instant::Now(); }
    PhysicsClock& clock;
  };
  explicit PhysicsClock(Engine::World&) {}
  int Priority() const override { return 1000000; }
  void PhysicsStep(float) override { spent += Span::Since(start); }
  Instant start;
  Span spent;
};

/// The first level number past the tutorial ones.
int FirstOrdinaryLevel(const App::Options& options) {
  Engine::World probe(1);
  App::ConfigureServices(probe, options);
  probe.Log().SetEcho(false);
  Engine::ContentReport report;
  App::LoadPlayScene(probe, options, App::PlayScenePath(options), report);
  LevelFrame* frame = probe.FindFirstActive<LevelFrame>();
  return frame ? static_cast<int>(LevelFrame::TutorialSectionsTemplates().size()) : 0;
}

void Game_HeadlessLevel(benchmark::State& state) {
  App::Options options;
  options.headless = true;
  std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("tk-bench-level-" + std::to_string(::getpid()));
  options.dataDir = data.string();
  const int level = FirstOrdinaryLevel(options);
  double gameSeconds = 0;
  Span played, physics;
  int64_t frames = 0, levels = 0, wins = 0;
  uint64_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<Engine::World>(seed++);
    App::ConfigureServices(*world, options);
    world->Log().SetEcho(false);
    world->Get<Engine::SettingsStore>().SetInt(GameManager::kCurrentLevelKey, level);
    PhysicsClock& clock = world->Get<PhysicsClock>();
    world->Get<PhysicsClock::Begin>();
    Engine::ContentReport report;
    if (!App::LoadPlayScene(*world, options, App::PlayScenePath(options), report)) {
      state.SkipWithError(report.Text().c_str());
      break;
    }
    App::Bot bot;
    App::LevelTracker tracker;
    while (!tracker.InLevel()) {
      bot.BeforeFrame(*world);
      world->Frame();
      tracker.AfterFrame(*world);
    }
    clock.spent = Span();
    double startTime = world->Time().timeAsDouble();
    state.ResumeTiming();
    Instant begin = Instant::Now();
    while (tracker.InLevel() && tracker.CurrentLevelSeconds(*world) < options.levelTimeLimit) {
      bot.BeforeFrame(*world);
      world->Frame();
      tracker.AfterFrame(*world);
      ++frames;
    }
    played += Span::Since(begin);
    state.PauseTiming();
    gameSeconds += world->Time().timeAsDouble() - startTime;
    physics += clock.spent;
    ++levels;
    wins += !tracker.Levels().empty() && tracker.Levels().back().result == "win";
    world.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(data);
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
  state.counters["game_s_per_wall_s"] = ratio(gameSeconds, played.wall);
  state.counters["game_s_per_cpu_s"] = ratio(gameSeconds, played.cpu);
  state.counters["physics_share"] = ratio(physics.cpu, played.cpu);
  state.counters["frame_per_physics"] = ratio(played.cpu, physics.cpu);
  state.counters["wall_frame_per_physics"] = ratio(played.wall, physics.wall);
  state.counters["game_s_per_level"] = levels ? gameSeconds / levels : 0;
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["win_rate"] = levels ? static_cast<double>(wins) / levels : 0;
}
BENCHMARK(Game_HeadlessLevel)
    ->Name("Game/HeadlessLevel")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
