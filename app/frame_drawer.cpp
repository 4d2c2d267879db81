/*
 * Clears the window to one colour and reads the pixels back, through GL functions looked up by
 * name at run time. `Init` must succeed before `Draw` or `ReadPixels`, which call the stored
 * pointers without testing them.
 */
#include "app/frame_drawer.hpp"

#include <algorithm>

namespace App {

namespace {
// The handful of GL enums used here, so the app needs no GL headers.
constexpr unsigned kColorBufferBit = 0x4000;
constexpr unsigned kDepthBufferBit = 0x0100;
constexpr unsigned kPackAlignment = 0x0D05;
constexpr unsigned kRgba = 0x1908;
constexpr unsigned kUnsignedByte = 0x1401;

template <class F>
bool Load(const Engine::Window& window, const char* name, F& out, std::string& error) {
  out = reinterpret_cast<F>(window.GetProcAddress(name));
  // Names gather into one list, with a comma before each but the first.
  if (!out) error += std::string(error.empty() ? "" : ", ") + name;
  return out != nullptr;
}
}  // namespace

bool FrameDrawer::Init(const Engine::Window& window, std::string& error) {
  std::string missing;
  // A single `&` evaluates every operand, where `&&` would stop at the first failure, so the
  // message names all the missing functions.
  bool ok = Load(window, "glClearColor", clearColor_, missing) &
            Load(window, "glClear", clear_, missing) &
            Load(window, "glViewport", viewport_, missing) &
            Load(window, "glPixelStorei", pixelStore_, missing) &
            Load(window, "glReadPixels", readPixels_, missing);
  if (!ok) error = "GL entry points missing: " + missing;
  return ok;
}

void FrameDrawer::Draw(Engine::World&, int width, int height) {
  viewport_(0, 0, width, height);
  clearColor_(0.45f, 0.72f, 0.91f, 1.0f);
  clear_(kColorBufferBit | kDepthBufferBit);
}

std::vector<uint8_t> FrameDrawer::ReadPixels(int width, int height) {
  auto w = static_cast<size_t>(std::max(0, width)), h = static_cast<size_t>(std::max(0, height));
  std::vector<uint8_t> bottomUp(w * h * 4);
  // Rows are packed with no padding, as the `w * 4` row size below assumes.
  pixelStore_(kPackAlignment, 1);
  readPixels_(0, 0, width, height, kRgba, kUnsignedByte, bottomUp.data());
  // GL's rows start at the bottom; image files start at the top.
  std::vector<uint8_t> topDown(bottomUp.size());
  // With h = 3, output row 0 comes from input row 2, row 1 from row 1 and row 2 from row 0.
  for (size_t y = 0; y < h; ++y)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * w * 4), w * 4,
                topDown.begin() + static_cast<std::ptrdiff_t>(y * w * 4));
  return topDown;
}

}  // namespace App
