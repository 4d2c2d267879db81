/*
 * Renders the demo scene in a real graphics context, reads the frame back as RGBA bytes and judges
 * it by statistics, sampled pixels and comparison with other frames. `DrawDemo` leaves its result
 * in the fixture's `pixels`, so a test that compares two frames copies the first, calls
 * `StartOver` and draws again. Fatal checks inside `DrawDemo` end only that function, which is why
 * the tests ask `HasFatalFailure` before they go on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/platform/input.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/render_demo_scene.hpp"
#include "engine/render/render_quality.hpp"
#include "engine/render/render_system.hpp"
#include "support/png_test_support.hpp"
#include "support/test_output.hpp"
#include "support/world_fixture.hpp"

using namespace Engine;

namespace {

// The channels are ints, so that subtracting two of them can go below zero.
struct Pixel {
  int r, g, b;
};

class RenderDemoTest : public TestSupport::WorldTest {
 protected:
  static constexpr int kWidth = 540, kHeight = 960;
  // The window is closed before the base class tears down the rest of the fixture, the same order
  // as in `StartOver`.
  void TearDown() override {
    window.reset();
    WorldTest::TearDown();
  }
  /// Opens a window on SDL's offscreen driver (GLES 3.0 first unless `allowGles` is false),
  /// builds the demo and draws one frame into `pixels`.
  void DrawDemo(bool allowGles, RenderSystem::Stats* stats = nullptr,
                const RenderQuality* quality = nullptr) {
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.msaaSamples = windowSamples;  // 0: the renderer multisamples its own targets
    settings.vsync = false;
    settings.allowGles = allowGles;
    std::string error;
    window = Window::Open(settings, &error);
    ASSERT_NE(window, nullptr) << error;
    RenderDemo::Build3D(W());
    RenderDemo::BuildUi(W());
    // The screen size is set before the frames run, so the UI is laid out for the size that is
    // drawn.
    W().Get<Input>().SetScreen({kWidth, kHeight}, 160);
    Frames(3);
    RenderSystem renderer;
    // The quality is chosen before `Init`, which sets the renderer up.
    if (quality) renderer.SetQuality(*quality);
    ASSERT_TRUE(renderer.Init(window->IsGles()))
        << renderer.LastError() << " on " << window->GlVersion();
    renderer.Draw(W(), kWidth, kHeight);
    // Pixels, statistics and sample count are taken while the renderer is still running, before
    // `Shutdown`.
    pixels = renderer.ReadPixels(kWidth, kHeight);
    if (stats) *stats = renderer.LastStats();
    rendererSamples = renderer.MsaaSamples();
    renderer.Shutdown();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight * 4));
  }
  /// Closes the window and starts a fresh world, so the next `DrawDemo` builds the demo anew.
  void StartOver() {
    window.reset();
    // The old world is destroyed before the new one is constructed; assigning directly would let
    // both exist for a moment. The same seed is used again, so that random values do not make the
    // two frames differ.
    world_.reset();
    world_ = std::make_unique<World>(seed_);
  }
  /// How far `pixels` lie from `other`: the mean difference per channel, 0 to 255.
  double MeanDifferenceFrom(const std::vector<uint8_t>& other) const {
    double total = 0;
    // Widened to int, since the difference may be negative. `other` must be at least as long as
    // `pixels`, and alpha counts like the colours.
    for (size_t i = 0; i < pixels.size(); ++i) total += std::abs(int(pixels[i]) - int(other[i]));
    return total / static_cast<double>(pixels.size());
  }
  Pixel At(int x, int y) const {
    // Four bytes per pixel, rows from the top: `At(270, 4)` reads from byte (4 * 540 + 270) * 4 =
    // 9720. There is no range check, so callers must stay inside the image.
    size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  /// Where a world point lands on screen, in image pixels (rows from the top).
  glm::ivec2 Project(Vec3 world) const {
    // Needs a scene with a main camera, so it is called after `DrawDemo`.
    const Camera& cam = *Camera::Main(*world_);
    Vec4 clip = cam.ProjectionMatrix(static_cast<float>(kWidth) / kHeight) * cam.ViewMatrix() *
                Vec4(world, 1);
    Vec2 ndc = Vec2(clip) / clip.w;
    // The y axis is flipped because normalised coordinates point up and rows count down: 0, 0
    // lands on 270, 480, and y = 1 on row 0. Points outside the view give positions outside the
    // image.
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth),
            static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight)};
  }
  std::unique_ptr<Window> window;
  std::vector<uint8_t> pixels;
  // Set it before `DrawDemo` to ask for a multisampled window.
  int windowSamples = 0;
  // Stays at -1 until a frame has been drawn, which no real sample count can be mistaken for.
  int rendererSamples = -1;
};

TEST_F(RenderDemoTest, DrawsLitSceneAndUiToPng) {
  RenderSystem::Stats stats;
  DrawDemo(true, &stats);
  if (HasFatalFailure()) return;
  std::filesystem::path path = TestSupport::TestOutputDir() / "render_demo.png";
  ASSERT_TRUE(RenderSystem::WritePng(path.string(), kWidth, kHeight, pixels));
  // The scene has 31 single shapes and three characters of seven parts, 52 in all, so the limit
  // leaves some room.
  EXPECT_GT(stats.meshInstances, 40);
  EXPECT_GT(stats.overlayVertices, 0);
  // Instancing keeps the calls few, whatever the number of objects.
  EXPECT_LT(stats.drawCalls, 20);

  PngTest::Image png = PngTest::DecodeFile(path);
  ASSERT_TRUE(png.ok) << png.problem;
  EXPECT_EQ(png.width, kWidth);
  EXPECT_EQ(png.height, kHeight);

  std::set<uint32_t> colours;
  // Every 37th pixel is enough. The step is a multiple of 4, so the index stays on a red byte.
  for (size_t i = 0; i < pixels.size(); i += 4 * 37)
    colours.insert(static_cast<uint32_t>(pixels[i]) << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
  EXPECT_GT(colours.size(), 100u) << "the frame is nearly a single colour";

  Pixel sky = At(kWidth / 2, 4);
  EXPECT_GT(sky.b, sky.r) << "the sky is blue at the top";
  // This point lies 0.01 in front of the middle brick's face at z = 18.75. The range is checked
  // next because `At` does not do it.
  glm::ivec2 wall = Project({0, 0.9f, 18.74f});
  ASSERT_TRUE(wall.x >= 0 && wall.x < kWidth && wall.y >= 0 && wall.y < kHeight);
  Pixel brick = At(wall.x, wall.y);
  int difference =
      std::abs(brick.r - sky.r) + std::abs(brick.g - sky.g) + std::abs(brick.b - sky.b);
  EXPECT_GT(difference, 60) << "a lit brick looks like the sky";
}

TEST_F(RenderDemoTest, DesktopCoreFallbackDrawsTheSameFrame) {
  DrawDemo(true);
  if (HasFatalFailure()) return;
  std::vector<uint8_t> gles = pixels;
  StartOver();
  DrawDemo(false);
  if (HasFatalFailure()) return;
  // Without this check the test could compare two GLES frames and prove nothing.
  ASSERT_FALSE(window->IsGles());
  ASSERT_TRUE(RenderSystem::WritePng(
      (TestSupport::TestOutputDir() / "render_demo_core.png").string(), kWidth, kHeight, pixels));
  EXPECT_LT(MeanDifferenceFrom(gles), 2.0) << "the GLSL 3.30 shaders draw what the ES ones do";
}

TEST_F(RenderDemoTest, TheSoftwareTierDrawsTheSameFrameCheaperAtFullSize) {
  RenderQuality full, software;
  ASSERT_TRUE(RenderQuality::Named("full", full));
  ASSERT_TRUE(RenderQuality::Named("software", software));
  DrawDemo(true, nullptr, &full);
  if (HasFatalFailure()) return;
  // A copy is needed because the next draw replaces `pixels`.
  std::vector<uint8_t> sharp = pixels;
  StartOver();
  DrawDemo(true, nullptr, &software);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(
      RenderSystem::WritePng((TestSupport::TestOutputDir() / "render_demo_software.png").string(),
                             kWidth, kHeight, pixels));
  EXPECT_LT(MeanDifferenceFrom(sharp), 6.0)
      << "the smaller 3D pass, stretched, still shows the same scene";
  // A difference of exactly 0 would mean that the quality setting had no effect.
  EXPECT_GT(MeanDifferenceFrom(sharp), 0) << "the tiers differ somewhere (edges, shadows)";
}

TEST_F(RenderDemoTest, AMultisampledWindowIsDrawnIntoStraightAway) {
  DrawDemo(true);
  if (HasFatalFailure()) return;
  std::vector<uint8_t> own = pixels;
  StartOver();
  windowSamples = 4;
  DrawDemo(true);
  if (HasFatalFailure()) return;
  // A driver may grant fewer samples than requested, so the window itself is asked what it got.
  if (window->Samples() == 0) GTEST_SKIP() << "no multisampled window on this driver";
  // Nothing may be blitted into it: the 3D pass goes in directly, with the window's samples.
  EXPECT_EQ(rendererSamples, 0);
  EXPECT_LT(MeanDifferenceFrom(own), 2.0) << "the same scene, not a blank";
}

}  // namespace
