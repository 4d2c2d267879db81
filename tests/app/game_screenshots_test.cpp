/*
 * Plays chosen levels in a window and saves a picture at set moments: the tutorial, the win, a
 * fight, the boss and the loss. Opening a level writes its number into an emptied data folder
 * first, and the window's own world then starts from that saved number. Play steps the window
 * until a condition on the game's state or clock holds, with or without the finger. Waits are
 * measured in game time, with a frame count only as the upper limit.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/services.hpp"
#include "app/window_loop.hpp"
#include "engine/platform/settings_store.hpp"
#include "framework/base_template/game_context_base.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level.hpp"
#include "game/flow/level_frame.hpp"
#include "support/temp_dir.hpp"
#include "support/test_output.hpp"
#include "tests/app/game_bot.hpp"

namespace {

// The README's pictures, taken in the window while the scripted finger plays. Not part of the
// suite (real frame times make every run a little different); run by hand:
//   TK_SCREENSHOT_DIR=docs/screenshots build/release/tests/tk_app_tests
//     --gtest_also_run_disabled_tests --gtest_filter='GameScreenshots*'
class GameScreenshots : public testing::Test {
 protected:
  void SetUp() override {
    const char* out = std::getenv("TK_SCREENSHOT_DIR");
    // An unset and an empty variable both lead to the test output folder.
    dir = out && *out ? out : (TestSupport::TestOutputDir() / "screenshots").string();
    std::filesystem::create_directories(dir);
  }

  /// Opens the game at `level` with `seed`; false when the window cannot open.
  bool Open(int level, uint64_t seed) {
    // Clears what an earlier level saved, as one test may open many levels in turn.
    std::filesystem::remove_all(data);
    options = {};
    options.seed = seed;
    options.dataDir = data.string();
    options.frames = 100000;
    {
      // This world exists only to save the level number. The scope ends it before the window loop
      // opens the same folder.
      Engine::World setup(seed);
      App::ConfigureServices(setup, options);
      setup.Get<Engine::SettingsStore>().SetInt("CurrentLevel", level);
    }
    loop = std::make_unique<App::WindowLoop>(options);
    // A new bot has no finger down and no fixed direction left over.
    bot = {};
    std::string error;
    return loop->Open(error);
  }
  /// Steps with the finger until `done` (or `limit` frames); false when the limit ran out.
  bool Play(const std::function<bool()>& done, int limit, bool finger = true) {
    // The condition is tested before each step and once more after the last, so one met on the
    // final frame still counts. A step that fails ends the run with false.
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      if (finger) bot.BeforeFrame(loop->World());
      if (!loop->Step()) return false;
    }
    return done();
  }
  void Shot(const std::string& name) {
    EXPECT_TRUE(loop->SaveScreenshot(dir + "/" + name)) << name;
  }
  int Steps() { return GameManager::MyInstance()->Context()->GetInt("StepIndex"); }
  bool HasSection(const std::string& name) {
    Level* level = LevelFrame::Instance().CurrentLevel();
    if (!level) return false;
    for (Engine::Transform* child : level->GetTransform().Children())
      if (child->GetGameObject().Name() == name) return true;
    return false;
  }

  std::string dir;
  TestSupport::TempDir scratch;
  // Built from `scratch`, so it must stay declared after it.
  std::filesystem::path data = scratch.Path() / "data";
  App::Options options;
  std::unique_ptr<App::WindowLoop> loop;
  GameTest::GameBot bot;
};

TEST_F(GameScreenshots, DISABLED_TutorialAndWin) {
  ASSERT_TRUE(Open(0, 5));
  double start = -1;
  Play(
      [&] {
        double t = loop->World().Time().timeAsDouble();
        // The first call sets the start, which keeps loading time out of the 2.2 seconds. Without
        // the finger the steering hint stays up for the picture.
        if (start < 0) start = t;
        return t - start > 2.2;
      },
      400, false);
  Shot("tutorial.png");
  ASSERT_TRUE(Play([&] { return GameManager::CurrentStateEquals(2); }, 4000));
  double won = loop->World().Time().timeAsDouble();
  bot.Lift(loop->World());
  Play([&] { return loop->World().Time().timeAsDouble() > won + 2.8; }, 400, false);
  Shot("win.png");
}

TEST_F(GameScreenshots, DISABLED_FightAndBoss) {
  // Sections follow the level number alone: look through the levels for the boss.
  for (int level = 3; level < 40; ++level) {
    const uint64_t seed = 1;
    ASSERT_TRUE(Open(level, seed));
    // Runs three frames so that the level stands before its sections are searched; the false
    // result is expected.
    Play([] { return false; }, 3, false);
    if (!HasSection("end_boss")) continue;
    int before = 0;
    int n = 0;
    bool ok = Play(
        [&] {
          // Prints progress on each 200th check.
          if (++n % 200 == 0) {
            Engine::Vec3 p = GameTest::GameBot::PlayerPosition(loop->World());
            std::printf("steps %d at %.1f %.1f %.1f t %.1f\n", Steps(), p.x, p.y, p.z,
                        loop->World().Time().time());
          }
          // Stops at three steps or as soon as play ends, so a lost level leads on to the next one
          // instead of using up the limit.
          return (before = Steps()) >= 3 || !GameManager::CurrentStateEquals(1);
        },
        4000);
    ASSERT_TRUE(ok) << "level " << level;
    if (!GameManager::CurrentStateEquals(1)) continue;
    Play([] { return false; }, 4);
    Shot("fight.png");
    // True while a living boss is less than 7.5 units from the player in a straight line.
    auto bossNear = [&] {
      for (EnemyController* e : GameTest::GameBot::Enemies(loop->World()))
        if (e->IsBoss() && glm::length(e->GetTransform().Position() -
                                       GameTest::GameBot::PlayerPosition(loop->World())) < 7.5f)
          return true;
      return false;
    };
    ASSERT_TRUE(Play([&] { return bossNear() || !GameManager::CurrentStateEquals(1); }, 6000))
        << "level " << level;
    if (!GameManager::CurrentStateEquals(1)) continue;
    Shot("boss.png");
    return;
  }
  FAIL() << "no level drew the boss";
}

}  // namespace

TEST_F(GameScreenshots, DISABLED_Lose) {
  ASSERT_TRUE(Open(0, 5));
  bot.fixedDirection = true;
  bot.direction = Engine::Vec2(1, 0.2f);  // off the right edge
  ASSERT_TRUE(Play([&] { return GameManager::CurrentStateEquals(3); }, 2000));
  double lost = loop->World().Time().timeAsDouble();
  bot.Lift(loop->World());
  // Waits without the finger until 1.5 seconds of game time after the loss, so the picture shows
  // the lose screen settled.
  Play([&] { return loop->World().Time().timeAsDouble() > lost + 1.5; }, 400, false);
  Shot("lose.png");
}
