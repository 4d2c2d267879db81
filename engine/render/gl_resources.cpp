/*
 * Creates, sizes and frees the GL objects the drawing passes share: programs with their uniform
 * locations, vertex layouts, the shadow map and the buffer the 3D pass may be drawn into.
 * `Resources::Create` builds the fixed objects, while `FrameTargets::Ensure` follows the frame
 * size; once the 3D pass is drawn, `CopyToWindow` brings its buffer to the window. A GL name of 0
 * means absent, which lets the release methods run on half-made objects and more than once. The GL
 * context must be current for these calls.
 */
#include "engine/render/gl_resources.hpp"

#include <algorithm>

#include <cstdint>
#include <vector>

#include "engine/render/draw_list_2d.hpp"

namespace Engine::Gl {

namespace {

// With a buffer bound to GL_ARRAY_BUFFER, GL reads the pointer argument of `glVertexAttribPointer`
// as a byte offset into it.
const void* Offset(size_t bytes) {
  return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes));
}

// Resetting the name matters as much as the deletion: a stale `sceneFbo` would still pass for a
// target of its own, where 0 means the window.
void DeleteFbo(GLuint& fbo) {
  if (fbo) glDeleteFramebuffers(1, &fbo);
  fbo = 0;
}
void DeleteRenderbuffer(GLuint& rb) {
  if (rb) glDeleteRenderbuffers(1, &rb);
  rb = 0;
}
void DeleteTexture(GLuint& tex) {
  if (tex) glDeleteTextures(1, &tex);
  tex = 0;
}

// With `samples` at 0 this makes plain single-sample storage. The new renderbuffer stays bound.
GLuint MakeRenderbuffer(GLenum format, int samples, int w, int h) {
  GLuint rb = 0;
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  if (samples > 0)
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
  else
    glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
  return rb;
}

/// A colour (and depth) buffer pair with its framebuffer; false, with nothing kept, when the
/// driver cannot draw into it.
bool MakeTarget(int samples, int w, int h, bool depth, GLuint& fbo, GLuint& color,
                GLuint& depthBuffer) {
  // No alpha, as the window has none: a multisampled resolve needs the formats to match.
  color = MakeRenderbuffer(GL_RGB8, samples, w, h);
  // Without `depth` the caller's `depthBuffer` is not written, so it must come in as 0 or as a
  // buffer that may be deleted when the framebuffer is incomplete.
  if (depth) depthBuffer = MakeRenderbuffer(GL_DEPTH_COMPONENT24, samples, w, h);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  if (depth)
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    DeleteFbo(fbo);
    DeleteRenderbuffer(color);
    DeleteRenderbuffer(depthBuffer);
  }
  return ok;
}

// Copies colour only and leaves both framebuffer bindings changed. GL demands equal source and
// destination sizes when the source is multisampled, so only single-sample buffers may be
// stretched.
void Blit(GLuint from, GLuint to, int fromW, int fromH, int toW, int toH, GLenum filter) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glBlitFramebuffer(0, 0, fromW, fromH, 0, 0, toW, toH, GL_COLOR_BUFFER_BIT, filter);
}

}  // namespace

// Picks one of three set-ups in order: a multisampled buffer at full size, a smaller single-sample
// buffer, or the window itself with `sceneFbo` left at 0. Multisampling wins over scaling, so
// `sceneScale` has no effect when a multisampled target could be made.
void FrameTargets::Ensure(int w, int h, int wantedSamples, float sceneScale) {
  // Clamped before the comparison below: a request of 0.1 is stored as 0.25, and comparing the raw
  // value would rebuild the targets on every call.
  sceneScale = std::clamp(sceneScale, 0.25f, 1.0f);
  if (w == width && h == height && sceneScale == scale) return;
  Release();
  width = w;
  height = h;
  scale = sceneScale;
  sceneWidth = w;
  sceneHeight = h;
  // Nothing can be blitted into a multisampled window: draw into it, with its own samples.
  GLint windowSamples = 0;
  // GL_SAMPLE_BUFFERS describes the framebuffer bound at the time, so the window has to be bound
  // before asking.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetIntegerv(GL_SAMPLE_BUFFERS, &windowSamples);
  if (windowSamples > 0) return;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Requests of 1 or less mean no multisampling; larger ones are cut to the driver's limit, so 8
  // with a maximum of 4 gives 4.
  samples = std::min(wantedSamples > 1 ? wantedSamples : 0, static_cast<int>(maxSamples));
  if (samples > 1 && MakeTarget(samples, w, h, true, sceneFbo, sceneColor, sceneDepth)) return;
  samples = 0;
  if (scale >= 1) return;
  // Rounds to the nearest pixel and keeps at least one: 1280 × 720 at 0.5 gives 640 × 360, and a
  // width of 101 at 0.5 gives 51.
  int sw = std::max(1, static_cast<int>(static_cast<float>(w) * scale + 0.5f));
  int sh = std::max(1, static_cast<int>(static_cast<float>(h) * scale + 0.5f));
  // On failure the scene size is still the full frame size, which fits drawing straight into the
  // window.
  if (!MakeTarget(0, sw, sh, true, sceneFbo, sceneColor, sceneDepth)) return;
  sceneWidth = sw;
  sceneHeight = sh;
}

// The first copy after the targets are made doubles as a test of the direct blit. If it raises a
// GL error, a single-sample buffer is made and later frames go through it in two steps; otherwise
// they keep the single blit.
void FrameTargets::CopyToWindow() {
  if (!sceneFbo) return;
  GLenum filter = Scaled() ? GL_LINEAR : GL_NEAREST;
  if (!resolveFbo) {
    // Errors left by earlier calls are drained first, or the check after the blit would blame it
    // for them.
    if (!copyChecked)
      while (glGetError() != GL_NO_ERROR) {
      }
    Blit(sceneFbo, 0, sceneWidth, sceneHeight, width, height, filter);
    if (copyChecked) return;
    copyChecked = true;
    GLuint unused = 0;
    // When the blit failed and the extra buffer was made, control falls through, so this very
    // frame still reaches the window.
    if (glGetError() == GL_NO_ERROR ||
        !MakeTarget(0, sceneWidth, sceneHeight, false, resolveFbo, resolveColor, unused))
      return;
  }
  // The resolve keeps the size, as multisampled sources require; any stretching is left to the
  // second blit.
  Blit(sceneFbo, resolveFbo, sceneWidth, sceneHeight, sceneWidth, sceneHeight, GL_NEAREST);
  Blit(resolveFbo, 0, sceneWidth, sceneHeight, width, height, filter);
}

// Zeroing the size makes the next `Ensure` with a real size rebuild, and clearing `copyChecked`
// makes the new targets test the direct blit again.
void FrameTargets::Release() {
  DeleteFbo(sceneFbo);
  DeleteRenderbuffer(sceneColor);
  DeleteRenderbuffer(sceneDepth);
  DeleteFbo(resolveFbo);
  DeleteRenderbuffer(resolveColor);
  width = height = sceneWidth = sceneHeight = samples = 0;
  copyChecked = false;
}

// Makes a depth-only framebuffer over a square texture; on failure both objects are freed again.
bool ShadowTarget::Create() {
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling through a shadow sampler returns the result of the comparison instead of the depth: 1
  // where the reference depth is less than or equal to the stored one, else 0.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  // There is no colour attachment, so colour writes and reads are switched off for this
  // framebuffer.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) Release();
  return ok;
}

void ShadowTarget::Release() {
  DeleteFbo(fbo);
  DeleteTexture(texture);
}

// Builds everything but the frame targets and the image textures. A false return leaves the
// objects made so far in place; `Release` can free them, since names not yet made are still 0.
bool Resources::Create(bool gles, std::string& error) {
  struct Build {
    GLuint* program;
    const char* vs;
    const char* fs;
    const char* name;
  } builds[] = {
      {&lit, ShaderSources::kLitVertex, ShaderSources::kLitFragment, "lit"},
      {&depth, ShaderSources::kDepthVertex, ShaderSources::kDepthFragment, "depth"},
      {&sky, ShaderSources::kSkyVertex, ShaderSources::kSkyFragment, "sky"},
      {&particles, ShaderSources::kParticleVertex, ShaderSources::kParticleFragment, "particle"},
      {&lines, ShaderSources::kLineVertex, ShaderSources::kLineFragment, "line"},
      {&overlay, ShaderSources::kOverlayVertex, ShaderSources::kOverlayFragment, "overlay"},
  };
  for (const Build& b : builds) {
    *b.program = BuildProgram(b.vs, b.fs, gles, b.name, error);
    if (!*b.program) return false;
  }
  // Yields -1 for a uniform the linked program does not use, and GL silently ignores setting
  // location -1. The lists below are positional and must follow the field order of their structs.
  auto at = [](GLuint p, const char* name) { return glGetUniformLocation(p, name); };
  litU = {at(lit, "uViewProj"),      at(lit, "uShadowMatrix"), at(lit, "uShadowNormalOffset"),
          at(lit, "uSunDirection"),  at(lit, "uSunColor"),     at(lit, "uAmbientSky"),
          at(lit, "uAmbientGround"), at(lit, "uEye"),          at(lit, "uFogColor"),
          at(lit, "uFog"),           at(lit, "uShadowMap"),    at(lit, "uShadow")};
  skyU = {at(sky, "uInverseViewProj"), at(sky, "uEye"), at(sky, "uHorizon"), at(sky, "uZenith")};
  particleU = {at(particles, "uViewProj"),    at(particles, "uEye"),
               at(particles, "uFogColor"),    at(particles, "uFog"),
               at(particles, "uCameraRight"), at(particles, "uCameraUp")};
  // Lines share the fog uniform struct with particles but have no camera axes, hence the two -1
  // entries.
  lineU = {
      at(lines, "uViewProj"), at(lines, "uEye"), at(lines, "uFogColor"), at(lines, "uFog"), -1, -1};
  depthLightViewProj = at(depth, "uLightViewProj");
  overlayCanvasSize = at(overlay, "uCanvasSize");
  overlayTexture = at(overlay, "uTexture");

  glGenBuffers(1, &instanceVbo);
  // Each primitive gets its own VAO and static vertex buffer, while the per-instance attributes of
  // all of them read from the one `instanceVbo`.
  for (int i = 0; i < kPrimitiveTypeCount; ++i) {
    const PrimitiveMesh& mesh = GetPrimitiveMesh(static_cast<PrimitiveType>(i));
    size_t u = static_cast<size_t>(i);
    meshVertices[u] = static_cast<GLsizei>(mesh.vertices.size());
    glGenVertexArrays(1, &meshVao[u]);
    glBindVertexArray(meshVao[u]);
    glGenBuffers(1, &meshVbo[u]);
    glBindBuffer(GL_ARRAY_BUFFER, meshVbo[u]);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(PrimitiveMesh::Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveMesh::Vertex), Offset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveMesh::Vertex),
                          Offset(sizeof(Vec3)));
    // An attribute remembers the buffer bound when its pointer is set, so `instanceVbo` must be
    // bound before `BindInstances`; otherwise the instance data would be read from the mesh's
    // vertices.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    for (GLuint a = 2; a <= 7; ++a) {
      glEnableVertexAttribArray(a);
      // A divisor of 1 advances the attribute once per instance instead of once per vertex.
      glVertexAttribDivisor(a, 1);
    }
    BindInstances(0);
  }

  // Two triangles forming a unit square centred on the origin, shared by every particle as its
  // per-vertex data.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f,  0.5f,
                           -0.5f, -0.5f, 0.5f, 0.5f,  -0.5f, 0.5f};
  glGenVertexArrays(1, &particleVao);
  glBindVertexArray(particleVao);
  glGenBuffers(1, &particleCornerVbo);
  glBindBuffer(GL_ARRAY_BUFFER, particleCornerVbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), Offset(0));
  glGenBuffers(1, &particleInstanceVbo);
  glBindBuffer(GL_ARRAY_BUFFER, particleInstanceVbo);
  for (GLuint a = 1; a <= 2; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
    // The 32-byte stride holds two groups of four floats: attribute 1 starts at byte 0, attribute
    // 2 at byte 16.
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, kParticleFloats * sizeof(float),
                          Offset((a - 1) * 4 * sizeof(float)));
  }

  glGenVertexArrays(1, &lineVao);
  glBindVertexArray(lineVao);
  glGenBuffers(1, &lineVbo);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kLineFloats * sizeof(float), Offset(0));
  glEnableVertexAttribArray(1);
  // Colour follows the three position floats, at byte 12 of a 28-byte vertex.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kLineFloats * sizeof(float),
                        Offset(3 * sizeof(float)));

  glGenVertexArrays(1, &overlayVao);
  glBindVertexArray(overlayVao);
  glGenBuffers(1, &overlayVbo);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
  // Taking the offsets from `Vertex2D` keeps the layout right if its fields move; a changed field
  // type or a new field needs its entry here edited too.
  struct Attr {
    GLuint index;
    GLint size;
    size_t offset;
  } attrs[] = {{0, 2, offsetof(Vertex2D, position)}, {1, 2, offsetof(Vertex2D, uv)},
               {2, 4, offsetof(Vertex2D, color)},    {3, 2, offsetof(Vertex2D, local)},
               {4, 4, offsetof(Vertex2D, shape)},    {5, 1, offsetof(Vertex2D, mode)}};
  for (const Attr& a : attrs) {
    glEnableVertexAttribArray(a.index);
    glVertexAttribPointer(a.index, a.size, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), Offset(a.offset));
  }

  // Holds no attributes; a core profile context refuses to draw without a VAO bound, even when the
  // shader reads no vertex data.
  glGenVertexArrays(1, &emptyVao);
  glBindVertexArray(0);

  // One opaque white texel, which leaves a colour unchanged when multiplied with it.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture);
  glBindTexture(GL_TEXTURE_2D, whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps, and with only level 0 supplied the texture would
  // count as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  if (!shadow.Create()) {
    error = "the shadow map framebuffer is not complete";
    return false;
  }
  // GL keeps an error until it is asked for, so this one check covers the object creation above.
  GLenum err = glGetError();
  if (err != GL_NO_ERROR) {
    error = "GL error " + std::to_string(err) + " while creating the renderer's objects";
    return false;
  }
  return true;
}

// Expects the mesh's VAO and `instanceVbo` to be bound. Six attributes of four floats fill the
// 96-byte stride; with `firstInstance` 10 the base is byte 960, and attribute 3 starts at 976.
// Moving the pointers lets a draw begin at any instance in the shared buffer.
void Resources::BindInstances(size_t firstInstance) const {
  size_t stride = kInstanceFloats * sizeof(float);
  size_t base = firstInstance * stride;
  for (GLuint a = 2; a <= 7; ++a)
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          Offset(base + (a - 2) * 4 * sizeof(float)));
}

// Each name is zeroed once deleted, so a second call does nothing and `Create` may follow.
void Resources::Release() {
  for (GLuint* p : {&lit, &depth, &sky, &particles, &lines, &overlay}) {
    if (*p) glDeleteProgram(*p);
    *p = 0;
  }
  auto buffers = {&instanceVbo, &particleCornerVbo, &particleInstanceVbo, &lineVbo, &overlayVbo};
  for (GLuint* b : buffers) {
    if (*b) glDeleteBuffers(1, b);
    *b = 0;
  }
  for (GLuint& b : meshVbo) {
    if (b) glDeleteBuffers(1, &b);
    b = 0;
  }
  for (GLuint& v : meshVao) {
    if (v) glDeleteVertexArrays(1, &v);
    v = 0;
  }
  for (GLuint* v : {&particleVao, &lineVao, &overlayVao, &emptyVao}) {
    if (*v) glDeleteVertexArrays(1, v);
    *v = 0;
  }
  DeleteTexture(whiteTexture);
  // The map holds bare GL names, so clearing it alone would leak the textures.
  for (auto& [id, t] : textures) DeleteTexture(t.texture);
  textures.clear();
  shadow.Release();
  targets.Release();
}

}  // namespace Engine::Gl
