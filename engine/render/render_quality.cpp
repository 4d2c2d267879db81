/*
 * Maps a GL renderer string or a tier name to a set of quality settings. Both routes share
 * `Software()`, and the full tier is simply the struct's default values.
 */
#include "engine/render/render_quality.hpp"

#include <algorithm>
#include <cctype>

namespace Engine {

namespace {
RenderQuality Software() {
  RenderQuality q;
  q.name = "software";
  // Multisampling has to be off for the reduced `sceneScale` to count; 0.75 per side leaves about
  // 56% of the pixels.
  q.msaaSamples = 0;
  q.shadowMapSize = 1024;
  q.shadowTaps = 1;
  q.maxParticles = 400;
  q.sceneScale = 0.75f;
  return q;
}
}  // namespace

bool RenderQuality::IsSoftwareRenderer(std::string_view glRenderer) {
  std::string lower(glRenderer);
  // Matching ignores case; the `unsigned char` parameter keeps negative `char` values out of
  // `std::tolower`.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software"})
    if (lower.find(cpu) != std::string::npos) return true;
  return false;
}

RenderQuality RenderQuality::For(std::string_view glRenderer) {
  return IsSoftwareRenderer(glRenderer) ? Software() : RenderQuality{};
}

// An unknown name leaves `out` unchanged.
bool RenderQuality::Named(std::string_view name, RenderQuality& out) {
  if (name == "full") {
    out = RenderQuality{};
    return true;
  }
  if (name == "software") {
    out = Software();
    return true;
  }
  return false;
}

std::string RenderQuality::Describe() const {
  // Adding 0.5 before the cast rounds the percentage to nearest instead of truncating it.
  return name + " quality: " + std::to_string(msaaSamples) + "x MSAA, shadow map " +
         std::to_string(shadowMapSize) + " with " + std::to_string(shadowTaps) +
         (shadowTaps == 1 ? " tap" : " taps") + ", up to " + std::to_string(maxParticles) +
         " particles, 3D at " + std::to_string(static_cast<int>(sceneScale * 100 + 0.5f)) +
         "% size";
}

}  // namespace Engine
