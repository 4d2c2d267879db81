#pragma once
// Internal to engine/render: the GL objects a RenderSystem owns, and how they are made.
#include <array>
#include <string>
#include <unordered_map>

#include "engine/render/gl_program.hpp"
#include "engine/render/primitive_mesh.hpp"

namespace Engine::Gl {

/// Floats per mesh instance: model matrix, colour, extra (x = flash amount).
inline constexpr int kInstanceFloats = 24;
/// Floats per particle instance: position and size, colour.
inline constexpr int kParticleFloats = 8;
/// Floats per line vertex: position, colour.
inline constexpr int kLineFloats = 7;

struct LitUniforms {
  GLint viewProj, shadowMatrix, shadowNormalOffset, sunDirection, sunColor, ambientSky,
      ambientGround, eye, fogColor, fog, shadowMap, shadow;
};
struct SkyUniforms {
  GLint inverseViewProj, eye, horizon, zenith;
};
struct FogUniforms {
  GLint viewProj, eye, fogColor, fog, cameraRight, cameraUp;
};

/// Where the 3D pass is drawn: straight into the window when it is full size without
/// multisampling, otherwise into a buffer of its own (multisampled, or smaller than the
/// window) copied into the window once; the overlay then goes on top in the window. No pass
/// covers the window twice.
struct FrameTargets {
  int width = 0, height = 0, samples = 0;
  /// Size of the 3D pass: the frame's, or smaller when the scene is drawn at a lower
  /// resolution and stretched into the frame.
  int sceneWidth = 0, sceneHeight = 0;
  float scale = 1;
  GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
  /// A single-sample stop on the way to the window, made only when the driver refuses to
  /// resolve into the window directly (formats differ).
  GLuint resolveFbo = 0, resolveColor = 0;
  bool copyChecked = false;
  /// (Re)makes the targets for a size; drops multisampling when the driver refuses it.
  /// `sceneScale` below 1 (used only without multisampling) shrinks the 3D pass.
  void Ensure(int w, int h, int wantedSamples, float sceneScale = 1);
  void Release();
  /// The 3D pass's framebuffer; 0 is the window itself.
  GLuint SceneFbo() const { return sceneFbo; }
  bool Scaled() const { return sceneWidth != width || sceneHeight != height; }
  /// Resolves or stretches the 3D pass into the window (nothing when it was drawn there).
  void CopyToWindow();
};

struct ShadowTarget {
  int size = 1024;
  GLuint fbo = 0, texture = 0;
  bool Create();
  void Release();
};

/// A GL texture mirroring an `Image2D`.
struct CachedTexture {
  GLuint texture = 0;
  uint64_t version = 0;
  int width = 0, height = 0;
};

/// Every program, buffer and vertex layout of the renderer.
struct Resources {
  GLuint lit = 0, depth = 0, sky = 0, particles = 0, lines = 0, overlay = 0;
  LitUniforms litU{};
  SkyUniforms skyU{};
  FogUniforms particleU{}, lineU{};
  GLint depthLightViewProj = -1, overlayCanvasSize = -1, overlayTexture = -1;

  std::array<GLuint, kPrimitiveTypeCount> meshVao{}, meshVbo{};
  std::array<GLsizei, kPrimitiveTypeCount> meshVertices{};
  GLuint instanceVbo = 0;
  GLuint particleVao = 0, particleCornerVbo = 0, particleInstanceVbo = 0;
  GLuint lineVao = 0, lineVbo = 0;
  GLuint overlayVao = 0, overlayVbo = 0;
  GLuint emptyVao = 0;
  GLuint whiteTexture = 0;
  ShadowTarget shadow;
  FrameTargets targets;
  std::unordered_map<uint64_t, CachedTexture> textures;

  bool Create(bool gles, std::string& error);
  void Release();
  /// Points the instance attributes (2..7) of the bound mesh VAO at `firstInstance`.
  void BindInstances(size_t firstInstance) const;
};

}  // namespace Engine::Gl
