/*
 * Opens a real window with a GL context and checks its size, its context and the way its events
 * reach the world's input. Injected events go into SDL's queue and take effect when the window
 * pumps it. The fixture opens a window for each test and closes it before the world is torn down.
 */
#include "engine/platform/window.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "support/world_fixture.hpp"

using namespace Engine;

namespace {

/// A real window on SDL's offscreen driver (CTest sets SDL_VIDEODRIVER=offscreen): no display
/// needed, a GL context through EGL.
class WindowTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    std::string error;
    window = Window::Open(WindowSettings{}, &error);
    ASSERT_NE(window, nullptr) << error;
    // Opening a window queues events of its own, which would otherwise mix with those a test
    // pushes.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    window.reset();
    WorldTest::TearDown();
  }
  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it. A failed
  // assertion here leaves only this helper; the calling test goes on but is marked as failed.
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void PushKey(SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    Push(e);
  }
  Input& In() { return W().Get<Input>(); }
  std::unique_ptr<Window> window;
};

TEST_F(WindowTest, OpensPortraitWithAGles3ContextFirst) {
  EXPECT_EQ(window->WindowSize(), Vec2(540, 960));
  EXPECT_EQ(window->DrawableSize(), Vec2(540, 960));
  EXPECT_TRUE(window->IsGles()) << window->GlVersion();
  EXPECT_GE(window->GlMajor(), 3);
  // Four samples are wanted, but 0 is accepted because a driver may offer no multisampled
  // configuration.
  EXPECT_TRUE(window->Samples() == 4 || window->Samples() == 0) << window->Samples();
  EXPECT_NE(window->GlVersion().find("OpenGL ES"), std::string::npos) << window->GlVersion();
  EXPECT_NE(window->GetProcAddress("glClear"), nullptr);
  EXPECT_FALSE(window->IsFullscreen());
  EXPECT_TRUE(SDL_GetWindowFlags(window->Native()) & SDL_WINDOW_RESIZABLE);
}

TEST_F(WindowTest, TheDesktopCoreFallbackGivesAtLeast33) {
  // Closes the fixture's window and its GLES context before a desktop context is requested.
  window.reset();
  WindowSettings settings;
  settings.allowGles = false;
  settings.msaaSamples = 0;
  std::string error;
  window = Window::Open(settings, &error);
  ASSERT_NE(window, nullptr) << error;
  EXPECT_FALSE(window->IsGles());
  // Major and minor are joined into one number, 3.3 as 33 and 4.1 as 41, so that a single
  // comparison covers both.
  EXPECT_GE(window->GlMajor() * 10 + window->GlMinor(), 33) << window->GlVersion();
  EXPECT_EQ(window->Samples(), 0);
  EXPECT_EQ(window->GlVersion().find("OpenGL ES"), std::string::npos) << window->GlVersion();
}

TEST_F(WindowTest, PumpWritesTheDrawableSizeAndDpiAndFollowsResizes) {
  // Size and DPI must arrive with the first pump, although the test has pushed no event.
  window->PumpEvents(W());
  EXPECT_EQ(In().ScreenSize(), Vec2(540, 960));
  EXPECT_GT(In().Dpi(), 0);
  SDL_SetWindowSize(window->Native(), 600, 800);
  window->PumpEvents(W());
  EXPECT_EQ(In().ScreenSize(), Vec2(600, 800));
}

TEST_F(WindowTest, F11TogglesDesktopFullScreenBackAndForth) {
  PushKey(SDL_SCANCODE_F11);
  window->PumpEvents(W());
  EXPECT_TRUE(window->IsFullscreen());
  // The full-screen size depends on the display, so input is compared with the window's own
  // drawable size rather than with fixed numbers.
  EXPECT_EQ(In().ScreenSize(), window->DrawableSize());
  PushKey(SDL_SCANCODE_F11);
  window->PumpEvents(W());
  EXPECT_FALSE(window->IsFullscreen());
}

TEST_F(WindowTest, EscapeIsAKeyNotAQuit) {
  PushKey(SDL_SCANCODE_ESCAPE);
  window->PumpEvents(W());
  EXPECT_FALSE(In().QuitRequested());
  EXPECT_TRUE(In().GetKeyDown(Key::Escape));
}

TEST_F(WindowTest, InjectedTouchArrivesInDrawablePixels) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 1234;
  e.tfinger.x = 0.1f;
  e.tfinger.y = 0.9f;
  Push(e);
  window->PumpEvents(W());
  ASSERT_EQ(In().PointerEvents().size(), 1u);
  EXPECT_EQ(In().PointerEvents()[0].pointerId, 0);
  // 0.1 of 540 is 54. Input counts y from the bottom, so 0.9 of 960 from the top leaves 96.
  EXPECT_NEAR(In().PointerEvents()[0].screenPosition.x, 54, 1e-3);
  EXPECT_NEAR(In().PointerEvents()[0].screenPosition.y, 96, 1e-3);
}

TEST_F(WindowTest, FocusEventsOfThisWindowReachInput) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // The event needs the real id of this window, since events carrying another window's id are
  // ignored.
  e.window.windowID = SDL_GetWindowID(window->Native());
  Push(e);
  window->PumpEvents(W());
  EXPECT_FALSE(In().Focused());
}

}  // namespace
