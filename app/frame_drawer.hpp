#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/platform/window.hpp"

namespace App {

/// What the windowed loop draws with, one call per frame. For now it clears the screen to
/// the sky colour; the 3D renderer takes its place (Init, Draw, ReadPixels) when it lands.
class FrameDrawer {
 public:
  /// Loads the few GL entry points it needs from the window's context.
  bool Init(const Engine::Window& window, std::string& error);
  /// Draws the world into the back buffer of `width` × `height` pixels.
  void Draw(Engine::World& world, int width, int height);
  /// The back buffer's pixels, RGBA, rows top to bottom (ready for a PNG).
  std::vector<uint8_t> ReadPixels(int width, int height);

 private:
  using ClearColorFn = void (*)(float, float, float, float);
  using ClearFn = void (*)(unsigned);
  using ViewportFn = void (*)(int, int, int, int);
  using PixelStoreFn = void (*)(unsigned, int);
  using ReadPixelsFn = void (*)(int, int, int, int, unsigned, unsigned, void*);
  ClearColorFn clearColor_ = nullptr;
  ClearFn clear_ = nullptr;
  ViewportFn viewport_ = nullptr;
  PixelStoreFn pixelStore_ = nullptr;
  ReadPixelsFn readPixels_ = nullptr;
};

}  // namespace App
