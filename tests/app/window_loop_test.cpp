#include "app/window_loop.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/audio_service.hpp"
#include "engine/platform/input.hpp"
#include "tests/app/png_test_support.hpp"

namespace {

std::string OutputPath(const std::string& name) {
  const char* out = std::getenv("TK_TEST_OUTPUT");
  std::filesystem::path dir = out ? out : std::filesystem::temp_directory_path();
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

/// The windowed loop on SDL's offscreen driver, stepped by hand.
class WindowLoopTest : public testing::Test {
 protected:
  void Open(App::Options options = {}) {
    options.seed = 7;
    if (options.dataDir.empty()) options.dataDir = OutputPath("window-loop-data");
    loop = std::make_unique<App::WindowLoop>(options);
    std::string error;
    ASSERT_TRUE(loop->Open(error)) << error;
    loop->SetPausedWait(0);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void PushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(loop->Window().Native());
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  std::unique_ptr<App::WindowLoop> loop;
};

TEST_F(WindowLoopTest, AScreenshotRunWritesThePngOfItsLastFrameAndEnds) {
  App::Options o;
  o.frames = 3;
  o.screenshot = OutputPath("window_loop_shot.png");
  std::filesystem::remove(o.screenshot);
  Open(o);
  EXPECT_EQ(loop->Run(), 0);
  EXPECT_EQ(loop->FramesRun(), 3);
  std::ifstream in(o.screenshot, std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  PngTest::Image img = PngTest::Decode(bytes);
  ASSERT_TRUE(img.ok) << img.problem;
  EXPECT_EQ(img.width, 540);
  EXPECT_EQ(img.height, 960);
  EXPECT_EQ(img.rgba[3], 255);
  // The demo's in-game bar: the gold disc of the current level, near the top left.
  const uint8_t* disc = &img.rgba[(75 * 540 + 58) * 4];
  EXPECT_GT(disc[0], 200);
  EXPECT_LT(disc[2], 120) << "gold, not sky or floor";
}

TEST_F(WindowLoopTest, LosingFocusPausesTheWorldAndTheSoundAndResumesWithOneShortStep) {
  Open();
  ASSERT_TRUE(loop->Step());
  ASSERT_EQ(loop->FramesRun(), 1);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(loop->Step());
  EXPECT_TRUE(loop->Paused());
  EXPECT_EQ(loop->FramesRun(), 1) << "no world frames while unfocused";
  EXPECT_TRUE(loop->World().Get<Engine::AudioService>().Paused());
  SDL_Delay(150);  // time away that must not reach the world
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(loop->Step());
  EXPECT_FALSE(loop->Paused());
  EXPECT_FALSE(loop->World().Get<Engine::AudioService>().Paused());
  EXPECT_EQ(loop->FramesRun(), 2);
  EXPECT_FLOAT_EQ(loop->World().Time().unscaledDeltaTime(),
                  static_cast<float>(Engine::FramePacer::kResumeStep));
}

TEST_F(WindowLoopTest, MinimisingPausesUntilRestored) {
  Open();
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  ASSERT_TRUE(loop->Step());
  EXPECT_TRUE(loop->Paused());
  EXPECT_EQ(loop->FramesRun(), 0);
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  ASSERT_TRUE(loop->Step());
  EXPECT_FALSE(loop->Paused());
  EXPECT_EQ(loop->FramesRun(), 1);
}

TEST_F(WindowLoopTest, AQuitEndsTheLoop) {
  Open();
  ASSERT_TRUE(loop->Step());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(loop->Step());
  EXPECT_FALSE(loop->Step());
  EXPECT_EQ(loop->Run(), 0);
}

TEST(WindowedFrameTarget, ScreenshotsNeedAFrame) {
  struct Case {
    int frames;
    const char* screenshot;
    std::optional<int> target;
  };
  const Case cases[] = {{-1, "", -1},     {10, "", 10},    {0, "", 0},
                        {-1, "a.png", 1}, {5, "a.png", 5}, {0, "a.png", std::nullopt}};
  for (const Case& c : cases) {
    App::Options o;
    o.frames = c.frames;
    o.screenshot = c.screenshot;
    EXPECT_EQ(App::WindowedFrameTarget(o), c.target) << c.frames << " " << c.screenshot;
  }
  App::Options bad;
  bad.frames = 0;
  bad.screenshot = "x.png";
  App::WindowLoop loop(bad);
  std::string error;
  EXPECT_FALSE(loop.Open(error));
  EXPECT_NE(error.find("--frames"), std::string::npos) << error;
}

}  // namespace
