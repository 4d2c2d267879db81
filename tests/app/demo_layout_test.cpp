/*
 * Checks where the demo's joystick, hint and progress bar end up on screen. Most of it runs
 * headless: a screen size and safe insets are set, a few frames let the layout settle, and the
 * resulting rectangles are compared. The last test opens a real window, resizes it and saves
 * screenshots. Rectangles are in pixels with y growing upwards, so a larger y is nearer the top.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/demo.hpp"
#include "app/window_loop.hpp"
#include "engine/platform/input.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "support/screen_rect.hpp"
#include "support/temp_dir.hpp"
#include "support/test_output.hpp"
#include "tests/app/scene_fixture.hpp"

namespace {

// Allows half a pixel on each side, so rounding in the layout does not count as sticking out.
bool Inside(const Engine::Rect& inner, const Engine::Rect& outer) {
  const float slack = 0.5f;
  return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
         inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

struct Shape {
  int width, height;
};

/// The demo's HUD at the shapes a player's window takes: portrait phone, a landscape desktop
/// window, a short wide strip. Headless: the layout only needs the screen size.
class DemoLayoutTest : public SceneTest::SceneFixture<>, public testing::WithParamInterface<Shape> {
 protected:
  DemoLayoutTest() : SceneFixture(App::LoadDemoScene, 7) {}
};

TEST_P(DemoLayoutTest, JoystickHintAndBarLieInsideTheSafeAreaApartFromEachOther) {
  Shape shape = GetParam();
  Engine::Vec2 size(static_cast<float>(shape.width), static_cast<float>(shape.height));
  world->Get<Engine::Input>().SetScreen(size, 96);
  // Each shape is laid out twice in the same world, first without insets and then with uneven
  // ones, so the layout must also follow a change of the safe area.
  for (Engine::SafeInsets insets : {Engine::SafeInsets{}, Engine::SafeInsets{40, 40, 30, 60}}) {
    Engine::Screen::SetSafeInsets(*world, insets);
    // The rectangles are read only after some frames have run with the new size and insets.
    world->Frames(3);
    Engine::Rect safe = Engine::Screen::SafeArea(*world);
    Engine::Rect ring = TestSupport::ScreenRect(*world, "UI/Joystick/Base");
    Engine::Rect knob = TestSupport::ScreenRect(*world, "UI/Joystick/Knob");
    Engine::Rect hint = TestSupport::ScreenRect(*world, "UI/Hint");
    Engine::Rect bar = TestSupport::ScreenRect(*world, "UI/Bar");
    std::string at = std::to_string(shape.width) + "x" + std::to_string(shape.height) +
                     (insets.top > 0 ? " with insets" : "");
    EXPECT_TRUE(Inside(ring, safe)) << at;
    EXPECT_TRUE(Inside(knob, safe)) << at;
    EXPECT_TRUE(Inside(hint, safe)) << at;
    EXPECT_TRUE(Inside(bar, safe)) << at;
    EXPECT_FALSE(TestSupport::Overlap(hint, ring)) << at << ": the hint sits above the joystick";
    // On the 1080 x 400 strip this asks for a ring more than 20 pixels high.
    EXPECT_GT(ring.Height(), 0.05f * size.y) << at << ": big enough to see and press";
    // The hint stays in the lower part of the screen, leaving the play field above it clear.
    EXPECT_LT(hint.max.y, safe.min.y + 0.45f * safe.Height()) << at;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, DemoLayoutTest,
                         testing::Values(Shape{540, 960}, Shape{1000, 700}, Shape{1080, 400}),
                         [](const testing::TestParamInfo<Shape>& info) {
                           // Test names may hold only letters, digits and underscores, so the size
                           // is written like 540x960.
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

/// The demo's HUD at the one shape it was laid out for.
class DemoPortraitLayoutTest : public SceneTest::SceneFixture<> {
 protected:
  DemoPortraitLayoutTest() : SceneFixture(App::LoadDemoScene, 7) {}
};

TEST_F(DemoPortraitLayoutTest, ThePortraitLayoutIsTheOneItWasMadeFor) {
  // 540 x 960 is the reference shape at half scale: every element where content puts it.
  world->Get<Engine::Input>().SetScreen({540, 960}, 96);
  world->Frames(2);
  Engine::Rect ring = TestSupport::ScreenRect(*world, "UI/Joystick/Base");
  EXPECT_NEAR(ring.Center().x, 270, 0.5f);
  // In reference units the centre lies at 0.55 * 1920 / 2 - 250 = 278; half scale makes that 139
  // pixels from the bottom.
  EXPECT_NEAR(ring.Center().y, (0.55f * 1920 / 2 - 250) / 2, 0.5f);
  EXPECT_NEAR(ring.Width(), 160, 0.5f);
  Engine::Rect bar = TestSupport::ScreenRect(*world, "UI/Bar");
  // The bar's centre is 75 pixels below the top edge, or 150 in reference units.
  EXPECT_NEAR(bar.Center().y, 960 - 75, 0.5f);
}

TEST(DemoLayout, TheWindowCannotBeShrunkPastItsMinimum) {
  TestSupport::TempDir data;
  App::Options options;
  options.seed = 7;
  // The test takes ten steps in all, one after the first resize and three for each shape, well
  // within this number of frames.
  options.frames = 100;
  options.dataDir = data.Path().string();
  App::WindowLoop loop(options);
  std::string error;
  ASSERT_TRUE(loop.Open(error)) << error;
  // Asks for less than the minimum; the step that follows lets the loop handle the resize before
  // the size is read back.
  SDL_SetWindowSize(loop.Window().Native(), 150, 150);
  ASSERT_TRUE(loop.Step());
  Engine::Vec2 size = loop.Window().WindowSize();
  EXPECT_GE(size.x, 360);
  EXPECT_GE(size.y, 360);
  for (Shape shape : {Shape{1000, 700}, Shape{1080, 400}, Shape{540, 960}}) {
    SDL_SetWindowSize(loop.Window().Native(), shape.width, shape.height);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(loop.Step());
    // Compares pixels with the requested window size, so it expects a display on which the two are
    // the same. None of these shapes falls below the 360 minimum.
    EXPECT_EQ(loop.Window().DrawableSize(), Engine::Vec2(shape.width, shape.height));
    std::string name =
        "demo_layout_" + std::to_string(shape.width) + "x" + std::to_string(shape.height) + ".png";
    EXPECT_TRUE(loop.SaveScreenshot(TestSupport::TestOutputFile(name)));
  }
}

}  // namespace
