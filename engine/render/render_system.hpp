#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_quality.hpp"

namespace Engine {

class World;

/// Draws a world with OpenGL ES 3.0 (or desktop GL 3.3 core): the sky, the renderers and
/// particles seen from the main camera with one sun, hemispheric ambient light, fog and a
/// shadow map, then the 2D overlay (the UI) on top. Owned by whoever owns the GL context (the
/// app's window loop, a test); every call needs that context current.
class RenderSystem {
 public:
  /// Per-frame figures, for benchmarks and tests.
  struct Stats {
    /// GL draw calls, instances and particles drawn, overlay vertices.
    int drawCalls = 0;
    int meshInstances = 0;
    int particles = 0;
    int overlayVertices = 0;
  };

  /// Holds no GL until `Init`.
  RenderSystem();
  ~RenderSystem();
  /// Owns GL objects: not copyable.
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  /// Multisampling wanted for the 3D pass (0 or 1 turns it off); read by `Init`.
  void SetMsaaSamples(int samples) {
    msaaSamples_ = samples;
    quality_.msaaSamples = samples;
  }
  /// Fixes the quality tier; without it `Init` picks one from the GL renderer (software
  /// rasterisers get the cheap tier; $TK_RENDER_QUALITY = "full" or "software" overrides) and
  /// prints the choice.
  void SetQuality(const RenderQuality& quality);
  const RenderQuality& Quality() const { return quality_; }
  /// Compiles shaders and makes the GL objects. `gles` tells which API the current context
  /// speaks (it picks the shaders' `#version`). False, with `LastError()`, when it cannot.
  bool Init(bool gles);
  bool IsReady() const { return impl_ != nullptr; }
  /// Multisampling actually in use after `Init` (0 when none).
  int MsaaSamples() const;
  /// Draws one frame of `world` into the default framebuffer, `width` × `height` pixels.
  /// Does nothing before a successful `Init`.
  void Draw(World& world, int width, int height);
  /// The last drawn frame as RGBA rows from the top, alpha 255; `width` × `height` must be
  /// the size given to `Draw` (empty otherwise, or before any frame). Read it before the
  /// window's buffers are swapped: the frame is drawn straight into the window.
  std::vector<uint8_t> ReadPixels(int width, int height) const;
  /// Waits until GL has finished every command so far (for timing frames).
  void Finish() const;
  /// Frees the GL objects; needs the context current. The destructor leaves GL alone, so
  /// call this before the context goes.
  void Shutdown();
  const std::string& LastError() const { return error_; }
  const Stats& LastStats() const { return stats_; }

  /// Writes RGBA rows from the top as a PNG file. False when the file cannot be written or
  /// the sizes do not match.
  static bool WritePng(const std::string& path, int width, int height,
                       const std::vector<uint8_t>& rgba);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int msaaSamples_ = 4;
  RenderQuality quality_;
  bool qualityChosen_ = false;
  std::string error_;
  Stats stats_;
};

}  // namespace Engine
