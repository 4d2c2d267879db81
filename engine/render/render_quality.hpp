#pragma once
#include <string>
#include <string_view>

namespace Engine {

/// How much the renderer spends per frame. Software rasterisers (no GPU) get the cheap tier
/// so a phone-sized window still holds 30 frames a second on two cores.
struct RenderQuality {
  /// "full" on a GPU, "software" without one.
  std::string name = "full";
  /// Multisampling of the 3D pass (0 turns it off).
  int msaaSamples = 4;
  /// Texels along each side of the sun's shadow map.
  int shadowMapSize = 2048;
  /// Shadow-map taps per pixel: 4 softens the edge, 1 leaves only the hardware filter's blur.
  int shadowTaps = 4;
  /// Most particles drawn in a frame; the nearest effects keep theirs first.
  int maxParticles = 4000;
  /// The 3D pass is drawn at this fraction of the window's size and stretched to it (the
  /// interface stays sharp); 1 draws it at full size. Ignored with multisampling.
  float sceneScale = 1;

  /// The tier for a GL renderer string (`GL_RENDERER`): software for llvmpipe, softpipe,
  /// swrast and other CPU rasterisers, full otherwise.
  static RenderQuality For(std::string_view glRenderer);
  /// The tier named "full" or "software"; false for any other name.
  static bool Named(std::string_view name, RenderQuality& out);
  static bool IsSoftwareRenderer(std::string_view glRenderer);
  /// One line for the start-up log.
  std::string Describe() const;
};

}  // namespace Engine
