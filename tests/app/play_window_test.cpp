/*
 * Steps a real `WindowLoop` to check two things that need a window: replaying a recording made
 * without one, and reloading content with F5. The first test compares state hashes of two separate
 * worlds. The second breaks a copied scene file, presses F5, mends the file and presses again,
 * using an object of its own to tell whether the world was replaced.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "app/state_hash.hpp"
#include "app/window_loop.hpp"
#include "engine/core/game_object.hpp"
#include "framework/base_template/game_context_base.hpp"
#include "game/flow/game_manager.hpp"
#include "support/temp_dir.hpp"
#include "tests/app/play_test_support.hpp"

namespace {

using PlayTest::PlayRun;
using TestSupport::TempDir;

// Failure is reported with EXPECT because gtest's ASSERT macros return without a value and so do
// not fit a function that returns the loop. The flush drops events queued while opening, so a test
// starts with an empty queue.
std::unique_ptr<App::WindowLoop> OpenLoop(const App::Options& options) {
  auto loop = std::make_unique<App::WindowLoop>(options);
  std::string error;
  EXPECT_TRUE(loop->Open(error)) << error;
  loop->SetPausedWait(0);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  return loop;
}

// Each event gets a step of its own, so the press and the release are handled in separate frames.
// The window ID ties the key to this loop's window.
void PressF5(App::WindowLoop& loop) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = SDL_SCANCODE_F5;
    e.key.windowID = SDL_GetWindowID(loop.Window().Native());
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    loop.Step();
  }
}

TEST(PlayWindowTest, AHeadlessRecordingReplaysInTheWindowToTheSameHash) {
  TempDir dir("window-replay");
  App::Options o;
  o.headless = true;
  o.bot = true;
  o.seed = 9;
  o.dataDir = dir.File("record");
  o.recordFile = dir.File("run.tkr");
  std::string recorded;
  {
    // The block ends this run and its world before the window opens; only the recording and the
    // hash text outlive it.
    PlayRun run(o);
    std::string error;
    ASSERT_TRUE(run.Start(error)) << error;
    // Drawing in software is slow: a short stretch of the bot at work is enough.
    run.Play(90);
    testing::internal::CaptureStdout();
    ASSERT_EQ(run.session.Finish(*run.world), 0);
    testing::internal::GetCapturedStdout();
    recorded = App::HexHash(App::StateHash(*run.world));
  }
  // Neither seed nor bot is set here, so the hashes can agree only if the replay gets both the
  // seed and the input from the recording.
  App::Options w;
  w.replayFile = o.recordFile;
  w.dataDir = dir.File("window");
  w.fps = 1000;
  auto loop = OpenLoop(w);
  testing::internal::CaptureStdout();
  EXPECT_EQ(loop->Run(), 0);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("replay matches the recording"), std::string::npos) << out;
  EXPECT_EQ(App::HexHash(App::StateHash(loop->World())), recorded);
}

TEST(PlayWindowTest, F5ReloadsGoodContentAndKeepsTheGameOnBadContent) {
  TempDir dir("reload");
  // The test damages a scene file, so it works on its own copy of the content.
  std::filesystem::copy(App::ResolveContentDir({}), dir.Path() / "content",
                        std::filesystem::copy_options::recursive);
  App::Options o;
  o.contentDir = (dir.Path() / "content").string();
  o.dataDir = dir.File("data");
  o.startLevel = 1;
  auto loop = OpenLoop(o);
  for (int i = 0; i < 5; ++i) loop->Step();
  // No scene file holds this object, so finding it later means the old world is still running, and
  // missing it means a new one was built.
  loop->World().CreateObject("Marker");
  std::filesystem::path scene = dir.Path() / "content" / App::PlayScenePath(o);
  std::string good;
  {
    std::ifstream in(scene);
    good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The array and the object are left open, which makes the file invalid JSON.
  std::ofstream(scene, std::ios::trunc) << "{ \"objects\": [ ";
  testing::internal::CaptureStderr();
  PressF5(*loop);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("the old content stays"), std::string::npos) << err;
  // First and last match coincide only if the text occurs once; a reload on key release too would
  // print it twice.
  EXPECT_EQ(err.find("the old content stays"), err.rfind("the old content stays"))
      << "once per press";
  EXPECT_NE(loop->World().FindObject("Marker"), nullptr) << "the running game stays";
  EXPECT_NE(loop->World().FindObject("ContentErrors"), nullptr) << "the report is shown";
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(loop->Step()) << "and goes on";

  // The temporary stream closes at the end of this statement, so the whole scene is on disk before
  // F5 is pressed.
  std::ofstream(scene, std::ios::trunc) << good;
  testing::internal::CaptureStdout();
  PressF5(*loop);
  for (int i = 0; i < 5; ++i) loop->Step();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(loop->World().FindObject("Marker"), nullptr) << "a fresh world";
  EXPECT_EQ(loop->World().FindObject("ContentErrors"), nullptr);
  // The static `GameManager` calls take no world, so the reloaded one is made current before they
  // are used.
  loop->World().MakeCurrent();
  ASSERT_TRUE(GameManager::CurrentStateEquals(1));
  EXPECT_EQ(GameManager::MyInstance()->Context()->GetInt("CurrentLevel"), 1)
      << "the same level again";
}

}  // namespace
