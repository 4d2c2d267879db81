#pragma once
// Internal to engine/render: GL helpers shared by the drawing passes.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // WebGL2; there is no epoxy in the browser
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace Engine::Gl {

/// Shader sources, written once for GLSL ES 3.00 and GLSL 3.30. Each stage compiles as the
/// target's `#version` line (with the ES precisions), then `kPrelude`, then its own source.
struct ShaderSources {
  static const char* const kDesktopVersion;
  static const char* const kGlesVersion;
  /// The colour and fog helpers every shader shares.
  static const char* const kPrelude;
  static const char* const kLitVertex;
  static const char* const kLitFragment;
  static const char* const kDepthVertex;
  static const char* const kDepthFragment;
  static const char* const kSkyVertex;
  static const char* const kSkyFragment;
  static const char* const kParticleVertex;
  static const char* const kParticleFragment;
  static const char* const kLineVertex;
  static const char* const kLineFragment;
  static const char* const kOverlayVertex;
  static const char* const kOverlayFragment;
};

/// Compiles and links a program; 0 with `error` filled on failure.
GLuint BuildProgram(const char* vertex, const char* fragment, bool gles, const std::string& name,
                    std::string& error);

}  // namespace Engine::Gl
