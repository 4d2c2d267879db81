/*
 * Checks where the demo's HUD elements land on screen for several window shapes. The parameterized
 * fixture loads the scene without a window, sets a screen size and safe insets, runs a few frames,
 * then compares the elements' screen rectangles with the safe area and with one another. Two
 * separate tests pin the portrait layout to exact pixels and resize a real window through SDL,
 * saving a screenshot for each shape. Data folders carry the process id, so that parallel runs do
 * not share one.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/demo.hpp"
#include "app/services.hpp"
#include "app/window_loop.hpp"
#include "engine/platform/input.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"

namespace {

namespace fs = std::filesystem;

// Uses the folder named by the environment variable, or the system's temporary folder when it is
// unset. Creating a folder that already exists is not an error, so repeated calls are fine.
fs::path OutputDir() {
  const char* out = std::getenv("TK_TEST_OUTPUT");
  fs::path dir = out ? out : fs::temp_directory_path();
  fs::create_directories(dir);
  return dir;
}

/// The on-screen rectangle of the element at `path`, pixels from the bottom left.
Engine::Rect ScreenRect(Engine::World& world, const std::string& path) {
  Engine::GameObject* object = world.FindObject(path);
  EXPECT_NE(object, nullptr) << path;
  // The expectation above records the failure but does not leave the function, so a missing
  // element needs this return before it is dereferenced.
  if (!object) return {};
  Engine::Vec2 corners[4];
  object->GetComponent<Engine::RectTransform>()->GetScreenCorners(corners);
  // Starts from a real corner, not from zero; otherwise the box would stretch to the screen origin
  // whenever the element lies away from it.
  Engine::Rect r(corners[0], corners[0]);
  for (const Engine::Vec2& c : corners) {
    r.min = glm::min(r.min, c);
    r.max = glm::max(r.max, c);
  }
  return r;
}

// Allows half a pixel on each side, so that rounding in the layout does not fail an element lying
// exactly on the edge.
bool Inside(const Engine::Rect& inner, const Engine::Rect& outer) {
  const float slack = 0.5f;
  return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
         inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: spans 0 to
// 10 and 10 to 20 are apart.
bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

struct Shape {
  int width, height;
};

/// The demo's HUD at the shapes a player's window takes: portrait phone, a landscape desktop
/// window, a short wide strip. Headless: the layout only needs the screen size.
class DemoLayoutTest : public testing::TestWithParam<Shape> {
 protected:
  void SetUp() override {
    data = OutputDir() / ("demo-layout-" + std::to_string(::getpid()));
    options.seed = 7;
    options.dataDir = data.string();
    world = std::make_unique<Engine::World>(options.seed);
    App::ConfigureServices(*world, options);
    Engine::ContentReport report;
    // A fatal failure in `SetUp` makes GoogleTest skip the test body, so no test runs on a
    // half-loaded scene.
    ASSERT_TRUE(App::LoadDemoScene(*world, options, report)) << report.Text();
  }
  void TearDown() override {
    // The world goes first, so that nothing in it can still use the data folder when the folder is
    // deleted.
    world.reset();
    fs::remove_all(data);
  }
  App::Options options;
  fs::path data;
  std::unique_ptr<Engine::World> world;
};

TEST_P(DemoLayoutTest, JoystickHintAndBarLieInsideTheSafeAreaApartFromEachOther) {
  Shape shape = GetParam();
  Engine::Vec2 size(static_cast<float>(shape.width), static_cast<float>(shape.height));
  world->Get<Engine::Input>().SetScreen(size, 96);
  // The same world serves both passes, so the second also shows that an existing layout follows a
  // change of insets.
  for (Engine::SafeInsets insets : {Engine::SafeInsets{}, Engine::SafeInsets{40, 40, 30, 60}}) {
    Engine::Screen::SetSafeInsets(*world, insets);
    // The rectangles are read after these frames, so that the layout has had time to take up the
    // new size and insets.
    world->Frames(3);
    Engine::Rect safe = Engine::Screen::SafeArea(*world);
    Engine::Rect ring = ScreenRect(*world, "UI/Joystick/Base");
    Engine::Rect knob = ScreenRect(*world, "UI/Joystick/Knob");
    Engine::Rect hint = ScreenRect(*world, "UI/Hint");
    Engine::Rect bar = ScreenRect(*world, "UI/Bar");
    std::string at = std::to_string(shape.width) + "x" + std::to_string(shape.height) +
                     (insets.top > 0 ? " with insets" : "");
    EXPECT_TRUE(Inside(ring, safe)) << at;
    EXPECT_TRUE(Inside(knob, safe)) << at;
    EXPECT_TRUE(Inside(hint, safe)) << at;
    EXPECT_TRUE(Inside(bar, safe)) << at;
    EXPECT_FALSE(Overlap(hint, ring)) << at << ": the hint sits above the joystick";
    EXPECT_GT(ring.Height(), 0.05f * size.y) << at << ": big enough to see and press";
    // The hint stays in the lower part of the screen, leaving the play field above it clear.
    EXPECT_LT(hint.max.y, safe.min.y + 0.45f * safe.Height()) << at;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, DemoLayoutTest,
                         testing::Values(Shape{540, 960}, Shape{1000, 700}, Shape{1080, 400}),
                         [](const testing::TestParamInfo<Shape>& info) {
                           // GoogleTest accepts letters, digits and underscores in these names, so
                           // a shape becomes for example "540x960".
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

TEST(DemoLayout, ThePortraitLayoutIsTheOneItWasMadeFor) {
  // 540 x 960 is the reference shape at half scale: every element where content puts it.
  App::Options options;
  options.seed = 7;
  options.dataDir = (OutputDir() / ("demo-layout-portrait-" + std::to_string(::getpid()))).string();
  Engine::World world(7);
  App::ConfigureServices(world, options);
  Engine::ContentReport report;
  ASSERT_TRUE(App::LoadDemoScene(world, options, report)) << report.Text();
  world.Get<Engine::Input>().SetScreen({540, 960}, 96);
  world.Frames(2);
  Engine::Rect ring = ScreenRect(world, "UI/Joystick/Base");
  EXPECT_NEAR(ring.Center().x, 270, 0.5f);
  // The 1920 and 250 are in reference units and the last division brings them to half scale: (528
  // - 250) / 2 = 139 pixels from the bottom.
  EXPECT_NEAR(ring.Center().y, (0.55f * 1920 / 2 - 250) / 2, 0.5f);
  EXPECT_NEAR(ring.Width(), 160, 0.5f);
  Engine::Rect bar = ScreenRect(world, "UI/Bar");
  EXPECT_NEAR(bar.Center().y, 960 - 75, 0.5f);
  fs::remove_all(options.dataDir);
}

TEST(DemoLayout, TheWindowCannotBeShrunkPastItsMinimum) {
  App::Options options;
  options.seed = 7;
  // The test takes ten steps in all, one after the shrink and three for each of three shapes, well
  // below this number.
  options.frames = 100;
  options.dataDir = (OutputDir() / ("demo-layout-window-" + std::to_string(::getpid()))).string();
  App::WindowLoop loop(options);
  std::string error;
  ASSERT_TRUE(loop.Open(error)) << error;
  SDL_SetWindowSize(loop.Window().Native(), 150, 150);
  ASSERT_TRUE(loop.Step());
  Engine::Vec2 size = loop.Window().WindowSize();
  EXPECT_GE(size.x, 360);
  EXPECT_GE(size.y, 360);
  for (Shape shape : {Shape{1000, 700}, Shape{1080, 400}, Shape{540, 960}}) {
    SDL_SetWindowSize(loop.Window().Native(), shape.width, shape.height);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(loop.Step());
    // Expects one drawable pixel per window unit, so the requested size and the drawable size can
    // be compared directly.
    EXPECT_EQ(loop.Window().DrawableSize(), Engine::Vec2(shape.width, shape.height));
    std::string name =
        "demo_layout_" + std::to_string(shape.width) + "x" + std::to_string(shape.height) + ".png";
    // Screenshots go to the output folder itself, not to the data folder, so the cleanup below
    // leaves them for viewing.
    EXPECT_TRUE(loop.SaveScreenshot((OutputDir() / name).string()));
  }
  fs::remove_all(options.dataDir);
}

}  // namespace
