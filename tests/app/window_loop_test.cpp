/*
 * Steps App::WindowLoop by hand and checks how it pauses, resumes, quits and saves. The fixture's
 * Open builds the loop and must come first; the helpers then put made-up SDL events in the
 * process-wide queue, and the next Step handles them. Tests compare FramesRun, Paused and the menu
 * between turns, since a turn of the loop need not run a world frame. The last test covers how the
 * frame limit and a screenshot combine, without the fixture.
 */
#include "app/window_loop.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_service.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "support/png_test_support.hpp"
#include "support/screen_rect.hpp"
#include "support/temp_dir.hpp"
#include "support/test_output.hpp"

namespace {

/// The windowed loop on SDL's offscreen driver, stepped by hand.
class WindowLoopTest : public testing::Test {
 protected:
  // The seed is fixed here whatever the options say. A failed assertion in this helper leaves the
  // helper but not the calling test.
  void Open(App::Options options = {}) {
    options.seed = 7;
    // A folder chosen by the test is kept as it is, so a second Open on it sees what the first run
    // saved.
    if (options.dataDir.empty()) {
      options.dataDir = data.File("window-loop-data");
      std::filesystem::remove_all(options.dataDir);  // saved sound switches of an earlier run
    }
    loop = std::make_unique<App::WindowLoop>(options);
    std::string error;
    ASSERT_TRUE(loop->Open(error)) << error;
    loop->SetPausedWait(0);
    // Drops events left from creating the window or from an earlier test, so that a focus or size
    // event nobody pushed can't change the pause state.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // The event carries the id of the loop's own window. SDL_PushEvent returns 1 when the event was
  // queued, 0 when a filter dropped it and a negative number on an error.
  void PushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(loop->Window().Native());
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  // Queues the press and the release together, so one Step sees both. The key symbol stays zero,
  // which leaves the scancode as the way to tell the key.
  void PushKey(SDL_Scancode code) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.keysym.scancode = code;
      e.key.windowID = SDL_GetWindowID(loop->Window().Native());
      ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
  }
  /// A left click at a drawable pixel (bottom-left origin); the window is 540 x 960 points.
  void Click(Engine::Vec2 at) {
    // SDL counts mouse y down from the top, so a point 100 above the bottom goes out as y 860.
    // Pixels and points are taken to be the same size.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(at.x);
      e.button.y = static_cast<int>(960 - at.y);
      e.button.windowID = SDL_GetWindowID(loop->Window().Native());
      ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
  }
  // Takes SDL's touch coordinates: 0 to 1 across the window, with y growing downwards. The fixed
  // finger id ties a later FINGERUP to its FINGERDOWN.
  void Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 77;
    e.tfinger.x = x;
    e.tfinger.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  TestSupport::TempDir data;
  // Declared after the data folder and so destroyed before it: the loop is gone by the time the
  // folder's owner is.
  std::unique_ptr<App::WindowLoop> loop;
};

TEST_F(WindowLoopTest, AScreenshotRunWritesThePngOfItsLastFrameAndEnds) {
  App::Options o;
  o.frames = 3;
  o.screenshot = TestSupport::TestOutputFile("window_loop_shot.png");
  // A picture left by an earlier run would otherwise pass the checks even if this run wrote none.
  std::filesystem::remove(o.screenshot);
  Open(o);
  EXPECT_EQ(loop->Run(), 0);
  EXPECT_EQ(loop->FramesRun(), 3);
  PngTest::Image img = PngTest::DecodeFile(o.screenshot);
  ASSERT_TRUE(img.ok) << img.problem;
  EXPECT_EQ(img.width, 540);
  EXPECT_EQ(img.height, 960);
  EXPECT_EQ(img.rgba[3], 255);
  // The demo's in-game bar: the gold disc of the current level, near the top left.
  const uint8_t* disc = &img.rgba[(75 * 540 + 58) * 4];
  // Byte 0 of a pixel is red and byte 2 blue. The pixel is row 75 from the top, column 58: index
  // 75 * 540 + 58 = 40558.
  EXPECT_GT(disc[0], 200);
  EXPECT_LT(disc[2], 120) << "gold, not sky or floor";
}

TEST_F(WindowLoopTest, LosingFocusPausesWithTheMenuAndResumesWithOneShortStep) {
  Open();
  ASSERT_TRUE(loop->Step());
  ASSERT_EQ(loop->FramesRun(), 1);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(loop->Step());
  EXPECT_TRUE(loop->Paused());
  EXPECT_TRUE(loop->Menu().IsOpen());
  EXPECT_EQ(loop->FramesRun(), 1) << "no world frames while unfocused";
  EXPECT_TRUE(loop->World().Get<Engine::AudioService>().Paused());
  SDL_Delay(150);  // time away that must not reach the world
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(loop->Step());
  EXPECT_TRUE(loop->Paused()) << "back in focus, the menu waits for the player";
  // Resuming takes two turns: after the first the menu is closed, and after the second the loop is
  // no longer paused. Together they add one world frame, from 1 to 2.
  PushKey(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(loop->Step());
  EXPECT_FALSE(loop->Menu().IsOpen());
  ASSERT_TRUE(loop->Step());
  EXPECT_FALSE(loop->Paused());
  EXPECT_FALSE(loop->World().Get<Engine::AudioService>().Paused());
  EXPECT_EQ(loop->FramesRun(), 2);
  // The step is the fixed resume step and not the 150 ms and more that passed while the window was
  // away.
  EXPECT_FLOAT_EQ(loop->World().Time().unscaledDeltaTime(),
                  static_cast<float>(Engine::FramePacer::kResumeStep));
}

TEST_F(WindowLoopTest, ARunOfASetLengthHoldsWhileAwayAndGoesOnByItself) {
  App::Options o;
  o.frames = 5;
  Open(o);
  ASSERT_TRUE(loop->Step());
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_TRUE(loop->Step());
  EXPECT_TRUE(loop->Paused());
  EXPECT_FALSE(loop->Menu().IsOpen()) << "nobody would press Resume";
  EXPECT_EQ(loop->FramesRun(), 1);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(loop->Step());
  EXPECT_FALSE(loop->Paused());
  EXPECT_EQ(loop->FramesRun(), 2);
  // The frame limit counts the frames already stepped by hand: 2 have run, so Run adds 3 and stops
  // at 5.
  EXPECT_EQ(loop->Run(), 0);
  EXPECT_EQ(loop->FramesRun(), 5);
  EXPECT_EQ(loop->Stats().Count(), 5u) << "one time per world frame, none for the held turn";
}

// Starts without a first Step, so the pause arrives before any world frame and the count stays at
// 0 until the resume at the end.
TEST_F(WindowLoopTest, MinimisingPausesAndTheMenuWaitsAfterTheRestore) {
  Open();
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  ASSERT_TRUE(loop->Step());
  EXPECT_TRUE(loop->Paused());
  EXPECT_EQ(loop->FramesRun(), 0);
  // Esc would close an open menu in a visible window; here the menu has to be open after the key.
  PushKey(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(loop->Step());
  EXPECT_TRUE(loop->Menu().IsOpen()) << "no resume while minimised";
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  ASSERT_TRUE(loop->Step());
  EXPECT_TRUE(loop->Paused());
  // Presses the entry directly, without pointer coordinates; as with Esc, the world frame is
  // checked after two turns.
  loop->Menu().ButtonOf(App::PauseMenu::kResume)->Click();
  ASSERT_TRUE(loop->Step());
  ASSERT_TRUE(loop->Step());
  EXPECT_FALSE(loop->Paused());
  EXPECT_EQ(loop->FramesRun(), 1);
}

TEST_F(WindowLoopTest, EscPausesAndEscAgainResumesWithoutEverQuitting) {
  Open();
  ASSERT_TRUE(loop->Step());
  for (int round = 0; round < 3; ++round) {
    PushKey(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(loop->Step());
    EXPECT_TRUE(loop->Menu().IsOpen()) << round;
    EXPECT_TRUE(loop->Paused());
    EXPECT_EQ(loop->Menu().Chosen(), App::PauseMenu::kResume);
    int frames = loop->FramesRun();
    // Several idle turns show that the count stays put for as long as the menu is open, not just
    // in the turn that opened it.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(loop->Step());
    EXPECT_EQ(loop->FramesRun(), frames) << "frozen";
    PushKey(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(loop->Step());
    EXPECT_FALSE(loop->Menu().IsOpen());
    ASSERT_TRUE(loop->Step());
    EXPECT_EQ(loop->FramesRun(), frames + 1) << "running again";
  }
  // Every other key the keyboard has, in play and then in the menu: nothing quits.
  for (bool inMenu : {false, true}) {
    if (inMenu) {
      PushKey(SDL_SCANCODE_ESCAPE);
      ASSERT_TRUE(loop->Step());
    }
    for (int code = SDL_SCANCODE_A; code < SDL_SCANCODE_AUDIOFASTFORWARD; ++code) {
      // These keys are left out because they may act by design: Esc toggles the menu, and Return
      // presses the chosen entry, which need not be Resume once the arrow keys in this range have
      // moved the choice.
      if (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_F11 || code == SDL_SCANCODE_RETURN ||
          code == SDL_SCANCODE_KP_ENTER || code == SDL_SCANCODE_SPACE)
        continue;
      PushKey(static_cast<SDL_Scancode>(code));
    }
    // The first turn takes the whole queue of keys; the second catches a quit that would show a
    // turn late.
    ASSERT_TRUE(loop->Step());
    ASSERT_TRUE(loop->Step());
  }
}

TEST_F(WindowLoopTest, QuitNeedsToBeChosenThenPressed) {
  Open();
  ASSERT_TRUE(loop->Step());
  PushKey(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(loop->Step());
  PushKey(SDL_SCANCODE_RETURN);  // Resume is chosen first
  ASSERT_TRUE(loop->Step());
  EXPECT_FALSE(loop->Menu().IsOpen());
  PushKey(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(loop->Step());
  // Reopening the menu starts at Resume again. Two steps down reach Music, as the saved switches
  // test relies on, and the third reaches Quit. A new entry in between changes both tests.
  for (SDL_Scancode key : {SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN}) {
    PushKey(key);
    ASSERT_TRUE(loop->Step());
  }
  EXPECT_EQ(loop->Menu().Chosen(), App::PauseMenu::kQuit);
  EXPECT_TRUE(loop->Menu().IsOpen()) << "choosing Quit is not quitting";
  PushKey(SDL_SCANCODE_RETURN);
  EXPECT_FALSE(loop->Step());
  // Run after the quit returns at once with exit code 0 instead of starting the loop again.
  EXPECT_EQ(loop->Run(), 0);
}

TEST_F(WindowLoopTest, TappingTheMenuButtonsWorksAndTheMenuIsDrawn) {
  Open();
  ASSERT_TRUE(loop->Step());
  PushKey(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(loop->Step());
  std::string shot = TestSupport::TestOutputFile("pause_menu.png");
  // Taken before the click, while Resume is still the chosen entry; the colour check at the end
  // reads this file.
  ASSERT_TRUE(loop->SaveScreenshot(shot));
  App::PauseMenu& menu = loop->Menu();
  ASSERT_TRUE(menu.Settings().sound);
  // A click in the middle of the Sound entry, as the mouse would make it.
  Click(TestSupport::ScreenRect(*menu.ButtonOf(App::PauseMenu::kSound)
                                     ->GetGameObject()
                                     .GetComponent<Engine::RectTransform>())
            .Center());
  ASSERT_TRUE(loop->Step());
  EXPECT_FALSE(menu.Settings().sound);
  EXPECT_EQ(menu.Label(App::PauseMenu::kSound), "Sound: off");
  EXPECT_FALSE(loop->World().Get<Engine::AudioService>().SoundEnabled());
  // Music stays on, which shows that the click switched one setting and not both.
  EXPECT_TRUE(loop->World().Get<Engine::AudioService>().MusicEnabled());
  EXPECT_TRUE(menu.IsOpen());
  PngTest::Image img = PngTest::DecodeFile(shot);
  ASSERT_TRUE(img.ok) << img.problem;
  // The chosen entry (Resume) is gold, the card around it light.
  auto pixel = [&](Engine::Vec2 p) {
    // Image rows run from the top and screen y from the bottom, so y 10 in a picture 960 high is
    // row 949.
    return &img.rgba[(static_cast<size_t>(img.height - 1 - static_cast<int>(p.y)) * img.width +
                      static_cast<size_t>(p.x)) *
                     4];
  };
  Engine::Rect resumeBox = TestSupport::ScreenRect(*menu.ButtonOf(App::PauseMenu::kResume)
                                                        ->GetGameObject()
                                                        .GetComponent<Engine::RectTransform>());
  const uint8_t* resume = pixel(resumeBox.min + Engine::Vec2(30, 10));
  EXPECT_GT(resume[0], 200);
  EXPECT_LT(resume[2], 120) << "gold";
}

TEST_F(WindowLoopTest, SoundSwitchesAreSavedAndAppliedAtTheNextStart) {
  App::Options options;
  options.dataDir = data.File("saved-switches");
  Open(options);
  EXPECT_TRUE(loop->World().Get<Engine::AudioService>().MusicEnabled()) << "on by default";
  PushKey(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(loop->Step());
  for (SDL_Scancode key : {SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN}) {
    PushKey(key);
    ASSERT_TRUE(loop->Step());
  }
  EXPECT_EQ(loop->Menu().Label(App::PauseMenu::kMusic), "Music: off");
  // The old loop has to go first: Open builds the new one before its assignment would free the
  // old, and two loops would then share the data folder.
  loop.reset();
  Open(options);
  Engine::AudioService& audio = loop->World().Get<Engine::AudioService>();
  EXPECT_FALSE(audio.MusicEnabled()) << "applied at start, before the menu is ever opened";
  EXPECT_TRUE(audio.SoundEnabled());
  EXPECT_EQ(loop->Menu().Label(App::PauseMenu::kMusic), "Music: off");
  loop.reset();
  options.mute = true;
  Open(options);
  EXPECT_FALSE(loop->World().Get<Engine::AudioService>().SoundEnabled()) << "--mute";
  EXPECT_FALSE(loop->World().Get<Engine::AudioService>().MusicEnabled());
  loop.reset();
  options.mute = false;
  // Music was saved as off earlier, so Sound is the switch that can show whether the mute was
  // stored.
  Open(options);
  EXPECT_TRUE(loop->World().Get<Engine::AudioService>().SoundEnabled())
      << "--mute is for one run: the saved switches stay";
}

TEST_F(WindowLoopTest, ThePauseButtonShowsOnTouchPortraitScreensAndPauses) {
  Open();
  ASSERT_TRUE(loop->Step());
  // Whether a touch device exists depends on the machine running the test, so the expected start
  // state is asked from SDL.
  bool touchDevice = SDL_GetNumTouchDevices() > 0;
  EXPECT_EQ(loop->Menu().PauseButtonVisible(), touchDevice);
  // A touch low on the screen, 192 pixels above the bottom and far from the button's corner, so it
  // reveals the button without pressing it.
  Finger(SDL_FINGERDOWN, 0.5f, 0.8f);
  Finger(SDL_FINGERUP, 0.5f, 0.8f);
  ASSERT_TRUE(loop->Step());
  ASSERT_TRUE(loop->Step());
  EXPECT_TRUE(loop->Menu().PauseButtonVisible()) << "a finger was seen";
  ASSERT_NE(loop->World().FindObject("PauseButton/Button"), nullptr);
  Engine::Vec2 centre = TestSupport::ScreenRect(loop->World(), "PauseButton/Button").Center();
  EXPECT_GT(centre.x, 540 * 0.8f) << "in the top right corner";
  EXPECT_GT(centre.y, 960 * 0.7f);
  // Turns screen pixels back into touch coordinates: a centre at (486, 864) becomes (0.9, 0.1).
  Finger(SDL_FINGERDOWN, centre.x / 540, 1 - centre.y / 960);
  ASSERT_TRUE(loop->Step());
  Finger(SDL_FINGERUP, centre.x / 540, 1 - centre.y / 960);
  ASSERT_TRUE(loop->Step());
  EXPECT_TRUE(loop->Menu().IsOpen());
  EXPECT_TRUE(loop->Paused());
  // Resized while the menu is open; the new shape must hide the button even though a finger has
  // been seen.
  SDL_SetWindowSize(loop->Window().Native(), 1000, 700);
  loop->Menu().ButtonOf(App::PauseMenu::kResume)->Click();
  ASSERT_TRUE(loop->Step());
  ASSERT_TRUE(loop->Step());
  EXPECT_FALSE(loop->Menu().PauseButtonVisible()) << "landscape: Esc is at hand";
}

TEST_F(WindowLoopTest, AQuitEndsTheLoop) {
  Open();
  ASSERT_TRUE(loop->Step());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(loop->Step());
  // The quit event is used up by now, so this Step shows that the loop remembers it has ended.
  EXPECT_FALSE(loop->Step());
  EXPECT_EQ(loop->Run(), 0);
}

TEST(WindowedFrameTarget, ScreenshotsNeedAFrame) {
  struct Case {
    int frames;
    const char* screenshot;
    // Empty means the combination is refused. A frame count of -1 passes through as no limit, but
    // becomes 1 with a screenshot, while 0 leaves no frame to save.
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
  // The constructor accepts the impossible options; it is Open that fails, with a message naming
  // the option to change.
  App::WindowLoop loop(bad);
  std::string error;
  EXPECT_FALSE(loop.Open(error));
  EXPECT_NE(error.find("--frames"), std::string::npos) << error;
}

}  // namespace
