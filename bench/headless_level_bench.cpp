#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/bot.hpp"
#include "app/level_report.hpp"
#include "app/play_session.hpp"
#include "app/services.hpp"
#include "engine/platform/settings_store.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_frame.hpp"

// A bot-played ordinary level, headless on one core: how many seconds of game time run per
// second of wall time, and how much of that wall time goes into the physics steps (pushing
// transforms, the Bullet step and the contact callbacks). The physics step is the baseline:
// the whole frame should cost at most about 1.5 times it.
namespace {

using Clock = std::chrono::steady_clock;

/// Clocks the physics part of every fixed step: from the first system's push of transforms
/// to the end of the last system's step.
class PhysicsClock final : public Engine::WorldSystem {
 public:
  struct Begin final : Engine::WorldSystem {
    explicit Begin(Engine::World& world) : clock(world.Get<PhysicsClock>()) {}
    int Priority() const override { return -1000000; }
    void PrePhysicsStep(int, int) override { clock.start = Clock::now(); }
    PhysicsClock& clock;
  };
  explicit PhysicsClock(Engine::World&) {}
  int Priority() const override { return 1000000; }
  void PhysicsStep(float) override {
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  Clock::time_point start;
  double seconds = 0;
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
  double gameSeconds = 0, wallSeconds = 0, physicsSeconds = 0;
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
    clock.seconds = 0;
    double startTime = world->Time().timeAsDouble();
    state.ResumeTiming();
    Clock::time_point begin = Clock::now();
    while (tracker.InLevel() && tracker.CurrentLevelSeconds(*world) < options.levelTimeLimit) {
      bot.BeforeFrame(*world);
      world->Frame();
      tracker.AfterFrame(*world);
      ++frames;
    }
    wallSeconds += std::chrono::duration<double>(Clock::now() - begin).count();
    state.PauseTiming();
    gameSeconds += world->Time().timeAsDouble() - startTime;
    physicsSeconds += clock.seconds;
    ++levels;
    wins += !tracker.Levels().empty() && tracker.Levels().back().result == "win";
    world.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(data);
  state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  state.counters["physics_share"] = wallSeconds > 0 ? physicsSeconds / wallSeconds : 0;
  state.counters["frame_per_physics"] = physicsSeconds > 0 ? wallSeconds / physicsSeconds : 0;
  state.counters["game_s_per_level"] = levels ? gameSeconds / levels : 0;
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["win_rate"] = levels ? static_cast<double>(wins) / levels : 0;
}
BENCHMARK(Game_HeadlessLevel)
    ->Name("Game/HeadlessLevel")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
