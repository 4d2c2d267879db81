#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/platform/input.hpp"
#include "engine/render/offscreen_context.hpp"
#include "engine/render/render_demo_scene.hpp"
#include "engine/render/render_system.hpp"
#include "support/world_fixture.hpp"

using namespace Engine;

namespace {

std::filesystem::path OutputDir() {
  const char* dir = std::getenv("TK_TEST_OUTPUT");
  std::filesystem::path out = dir && *dir ? dir : std::filesystem::temp_directory_path() / "tk-test-output";
  std::filesystem::create_directories(out);
  return out;
}

uint32_t ReadU32(const std::vector<char>& bytes, size_t at) {
  auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

struct Pixel {
  int r, g, b;
};

class RenderDemoTest : public TestSupport::WorldTest {
 protected:
  static constexpr int kWidth = 540, kHeight = 960;
  Pixel At(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  /// Where a world point lands on screen, in image pixels (rows from the top).
  glm::ivec2 Project(Vec3 world) const {
    const Camera& cam = *Camera::Main(*world_);
    Vec4 clip = cam.ProjectionMatrix(static_cast<float>(kWidth) / kHeight) * cam.ViewMatrix() * Vec4(world, 1);
    Vec2 ndc = Vec2(clip) / clip.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth), static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight)};
  }
  std::vector<uint8_t> pixels;
};

TEST_F(RenderDemoTest, DrawsLitSceneAndUiToPng) {
  OffscreenContext context(kWidth, kHeight);
  ASSERT_TRUE(context.Ok()) << context.Error();
  RenderDemo::Build3D(W());
  RenderDemo::BuildUi(W());
  W().Get<Input>().SetScreen({kWidth, kHeight}, 160);
  Frames(3);
  RenderSystem renderer;
  ASSERT_TRUE(renderer.Init(context.IsGles())) << renderer.LastError() << " on " << context.Description();
  renderer.Draw(W(), kWidth, kHeight);
  pixels = renderer.ReadPixels(kWidth, kHeight);
  ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight * 4));
  std::filesystem::path path = OutputDir() / "render_demo.png";
  ASSERT_TRUE(RenderSystem::WritePng(path.string(), kWidth, kHeight, pixels));
  EXPECT_GT(renderer.LastStats().meshInstances, 40);
  EXPECT_GT(renderer.LastStats().overlayVertices, 0);
  // Instancing keeps the calls few, whatever the number of objects.
  EXPECT_LT(renderer.LastStats().drawCalls, 20);
  renderer.Shutdown();

  std::ifstream file(path, std::ios::binary);
  std::vector<char> png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(std::string(png.data() + 1, 3), "PNG");
  EXPECT_EQ(std::string(png.data() + 12, 4), "IHDR");
  EXPECT_EQ(ReadU32(png, 16), static_cast<uint32_t>(kWidth));
  EXPECT_EQ(ReadU32(png, 20), static_cast<uint32_t>(kHeight));

  std::set<uint32_t> colours;
  for (size_t i = 0; i < pixels.size(); i += 4 * 37)
    colours.insert(static_cast<uint32_t>(pixels[i]) << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
  EXPECT_GT(colours.size(), 100u) << "the frame is nearly a single colour";

  Pixel sky = At(kWidth / 2, 4);
  EXPECT_GT(sky.b, sky.r) << "the sky is blue at the top";
  glm::ivec2 wall = Project({0, 0.9f, 18.74f});
  ASSERT_TRUE(wall.x >= 0 && wall.x < kWidth && wall.y >= 0 && wall.y < kHeight);
  Pixel brick = At(wall.x, wall.y);
  int difference = std::abs(brick.r - sky.r) + std::abs(brick.g - sky.g) + std::abs(brick.b - sky.b);
  EXPECT_GT(difference, 60) << "a lit brick looks like the sky";
}

}  // namespace
