#include <gtest/gtest.h>

#include <filesystem>

#include "app/window_loop.hpp"
#include "framework/base_template/game_context_base.hpp"
#include "game/flow/game_manager.hpp"
#include "support/png_test_support.hpp"
#include "support/temp_dir.hpp"
#include "support/test_output.hpp"
#include "tests/app/game_bot.hpp"

namespace {

// The game in the window (SDL's offscreen driver), level 0 played through the joystick to its
// win screen; the last frame is kept as a PNG in the test output folder.
TEST(GameWindowTest, PlayedInTheWindowLevelZeroReachesTheWinScreenWithItsStars) {
  TestSupport::TempDir data;
  App::Options options;
  options.seed = 7;
  options.dataDir = data.Path().string();
  options.frames = 100000;
  options.screenshot = TestSupport::TestOutputFile("game_win.png");
  std::filesystem::remove(options.screenshot);
  App::WindowLoop loop(options);
  std::string error;
  ASSERT_TRUE(loop.Open(error)) << error;
  GameTest::GameBot bot;
  Engine::World& world = loop.World();
  // Real frame times here: stop on game time, a while after the win.
  double wonAt = -1;
  bool midway = false;
  while (loop.FramesRun() < 3000) {
    bot.BeforeFrame(world);
    ASSERT_TRUE(loop.Step());
    GameManager* manager = GameManager::MyInstance();
    if (!midway && manager->Context()->GetInt("StepIndex") == 1) {
      midway = true;  // kept beside the win screen's picture, to look at
      EXPECT_TRUE(loop.SaveScreenshot(TestSupport::TestOutputFile("game_play.png")));
    }
    if (wonAt < 0 && GameManager::CurrentStateEquals(2)) wonAt = world.Time().timeAsDouble();
    if (wonAt >= 0 && world.Time().timeAsDouble() > wonAt + 2.6) break;
  }
  ASSERT_GE(wonAt, 0) << "no win in " << loop.FramesRun() << " frames";
  ASSERT_TRUE(loop.SaveScreenshot(options.screenshot));
  PngTest::Image img = PngTest::DecodeFile(options.screenshot);
  ASSERT_TRUE(img.ok) << img.problem;
  // The middle star, earned: gold near its centre, 240 canvas units above the middle.
  int x = img.width / 2 + 5, y = img.height / 2 - 112;
  const uint8_t* star = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
  EXPECT_GT(star[0], 200);
  EXPECT_GT(star[1], 150);
  EXPECT_LT(star[2], 120) << "a gold star";
}

}  // namespace
