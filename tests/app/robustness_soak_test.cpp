#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>

#include "app/level_report.hpp"
#include "engine/platform/input.hpp"
#include "framework/base_template/game_state.hpp"
#include "game/flow/game_manager.hpp"
#include "support/temp_dir.hpp"
#include "tests/app/play_test_support.hpp"
#include "tests/app/robustness_support.hpp"

namespace {

using Orvessa::Internal::BaseTemplate::ReservedStatesIndexes;

long EnvNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

/// A finger that does what a careless player does: presses anywhere in the lower part of the
/// screen (the joystick, the track, now and then a button), drags wildly, lifts, presses again.
class RandomFinger {
 public:
  explicit RandomFinger(uint32_t seed) : random_(seed) {}
  void BeforeFrame(Engine::World& world) {
    Engine::Input& input = world.Get<Engine::Input>();
    Engine::Vec2 screen = input.ScreenSize();
    auto point = [&] { return Engine::Vec2(Uniform(0, screen.x), Uniform(0, screen.y * 0.6f)); };
    float roll = Uniform(0, 1);
    if (!down_) {
      if (roll < 0.3f) {
        at_ = point();
        input.PushPointer({Engine::PointerEvent::Phase::Down, 0, at_});
        down_ = true;
      }
    } else if (roll < 0.03f) {
      input.PushPointer({Engine::PointerEvent::Phase::Up, 0, at_});
      down_ = false;
    } else {
      // Mostly small drags, sometimes a jump across the screen (a lost touch sample).
      at_ = roll < 0.1f ? point() : at_ + Engine::Vec2(Uniform(-40, 40), Uniform(-40, 40));
      input.PushPointer({Engine::PointerEvent::Phase::Move, 0, at_});
    }
  }
  void Lift(Engine::World& world) {
    if (down_) world.Get<Engine::Input>().PushPointer({Engine::PointerEvent::Phase::Up, 0, at_});
    down_ = false;
  }

 private:
  float Uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random_);
  }
  std::mt19937 random_;
  bool down_ = false;
  Engine::Vec2 at_{0};
};

// Random input and the bot take turns over many levels: nothing may turn a body's pose or
// velocity non-finite, and (outside sanitizer builds) memory stays flat after the warm-up.
// TK_SOAK_SECONDS runs it for that long instead (scripts/soak); sanitizer reports end the run.
TEST(Soak, RandomInputAndTheBotInTurnsOverManyLevels) {
  const long seconds = EnvNumber("TK_SOAK_SECONDS", 0);
  const long levelGoal = seconds > 0 ? 0 : EnvNumber("TK_SOAK_LEVELS", 24);
  TestSupport::TempDir data("soak");
  App::Options options;
  options.bot = true;
  options.seed = static_cast<uint64_t>(EnvNumber("TK_SOAK_SEED", 23));
  options.dataDir = data.Path().string();
  PlayTest::PlayRun run(options);
  std::string error;
  ASSERT_TRUE(run.Start(error)) << error;
  Engine::World& world = *run.world;
  const App::LevelTracker& tracker = run.session.Tracker();

  RandomFinger finger(static_cast<uint32_t>(options.seed));
  std::mt19937 turns(static_cast<uint32_t>(options.seed) + 1);
  std::vector<double> levelAt, residentMiB;
  auto start = std::chrono::steady_clock::now();
  auto done = [&] {
    if (seconds > 0)
      return std::chrono::steady_clock::now() - start >= std::chrono::seconds(seconds);
    return static_cast<long>(tracker.Ended()) >= levelGoal;
  };
  int64_t frames = 0;
  std::string broken;
  bool botTurn = true;
  while (!done()) {
    // A turn: the bot for one level (until the next one is under way), or the random
    // finger for 2 to 8 seconds.
    int endedBefore = tracker.Ended();
    int turnFrames = botTurn ? 60 * 240 : std::uniform_int_distribution<int>(120, 480)(turns);
    if (botTurn)
      run.session.SetFinger({});
    else
      run.session.SetFinger([&](Engine::World& w) { finger.BeforeFrame(w); });
    bool levelEnded = false;
    run.Play(turnFrames, [&] {
      ++frames;
      if (frames % 30 == 0) {
        std::vector<std::string> bad = RobustTest::NonFiniteBodies(world);
        if (!bad.empty())
          broken = std::to_string(bad.size()) + " non-finite bodies, first " + bad[0] +
                   " at frame " + std::to_string(frames);
      }
      if (tracker.Ended() > endedBefore) {
        levelAt.push_back(static_cast<double>(tracker.Ended()));
        residentMiB.push_back(RobustTest::ResidentMiB());
        endedBefore = tracker.Ended();
        levelEnded = true;
      }
      return broken.empty() && !(botTurn && levelEnded) && !done();
    });
    ASSERT_TRUE(broken.empty()) << broken;
    if (botTurn && levelEnded) {
      // Let the bot tap the screen's button into the next level before the turn ends.
      frames += run.Play(600, [] {
        return !GameManager::CurrentStateEquals(static_cast<int>(ReservedStatesIndexes::InGame));
      });
    }
    if (!botTurn) finger.Lift(world);
    botTurn = !botTurn;
  }

  int won = 0;
  for (const auto& level : tracker.Levels()) won += level.result == "win";
  size_t warmUp = levelAt.size() / 5;
  std::vector<double> x(levelAt.begin() + static_cast<long>(warmUp), levelAt.end());
  std::vector<double> y(residentMiB.begin() + static_cast<long>(warmUp), residentMiB.end());
  double slope = RobustTest::Slope(x, y) * 100;
  std::printf(
      "soak: %d levels ended (%d won), %lld frames, %.0f s of game time; resident "
      "memory %.1f MiB after the warm-up, %.1f MiB at the end: slope %.2f MiB per 100 "
      "levels%s\n",
      tracker.Ended(), won, static_cast<long long>(frames), world.Time().timeAsDouble(),
      y.empty() ? 0 : y.front(), y.empty() ? 0 : y.back(), slope,
      RobustTest::kSanitized ? " (sanitizer build: quarantine, not a leak figure)" : "");
  EXPECT_GT(won, 0) << "the bot's turns win levels";
  if (!RobustTest::kSanitized && x.size() >= 40) {
    EXPECT_LT(slope, 1.0) << "memory grows with the levels played";
  }
}

}  // namespace
