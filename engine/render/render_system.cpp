/*
 * Draws one frame of a world with OpenGL and can read the result back. Draw gathers camera, sun,
 * fog and settings into a FrameView, has RenderScene fill the queue, then runs the passes: shadow
 * map, lit opaque meshes, sky, see-through meshes, lines, particles and, at window size, the 2D
 * overlay. Impl holds the GL objects and the buffers the passes share. Some passes rely on GL
 * state left by earlier ones, so their order matters. Until Init has succeeded, Draw does nothing.
 */
#include "engine/render/render_system.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/camera/camera.hpp"
#include "engine/core/world.hpp"
#include "engine/render/draw_list_2d.hpp"
#include "engine/render/gl_resources.hpp"
#include "engine/render/light.hpp"
#include "engine/render/png_writer.hpp"
#include "engine/render/render_queue.hpp"
#include "engine/render/render_scene.hpp"
#include "engine/render/render_settings.hpp"

namespace Engine {

namespace {

// Converts display colour to linear light with a 2.2 power, then scales it, so intensity acts on
// light: 0.5 becomes about 0.218, and 0.163 at scale 0.75. Negative channels are clamped first
// because pow would give NaN for them.
Vec3 LinearRgb(Color c, float scale = 1) {
  auto lin = [](float v) { return std::pow(std::max(v, 0.0f), 2.2f); };
  return Vec3(lin(c.r), lin(c.g), lin(c.b)) * scale;
}

void SetVec3(GLint location, Vec3 v) {
  glUniform3f(location, v.x, v.y, v.z);
}

/// Everything one frame's passes share.
struct FrameView {
  Mat4 view{1}, projection{1}, viewProj{1};
  Vec3 eye{0}, right{1, 0, 0}, up{0, 1, 0};
  Vec3 sunDirection{0, -1, 0};
  Vec3 sunColor{1};
  bool shadows = false;
  Mat4 lightViewProj{1};
  // World size of one shadow-map texel in metres, set by FitShadow; LitPass derives its normal
  // offset from it.
  float shadowTexelWorld = 0.05f;
  Vec3 horizon{0.5f}, zenith{0.3f};
  Vec3 fog{0};  // start, end, on
};

/// An orthographic sun view around the part of the camera's view within `distance`, moved in
/// whole shadow-map texels so the shadows do not shimmer as the camera moves.
Mat4 FitShadow(const Camera& camera, float aspect, float distance, Vec3 sunDirection, int mapSize,
               float& texelWorld) {
  const Transform& t = camera.GetTransform();
  float nearD = camera.nearClip;
  // The range stays at least one metre deep even when the shadow distance is shorter than the near
  // plane, so the eight corners never collapse into a flat shape.
  float farD = std::max(nearD + 1.0f, std::min(camera.farClip, distance));
  float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  Vec3 eye = t.Position(), fwd = t.Forward(), right = t.Right(), up = t.Up();
  Vec3 corners[8];
  int k = 0;
  for (float d : {nearD, farD})
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f})
        corners[k++] =
            eye + fwd * d + right * (sx * d * tanHalf * aspect) + up * (sy * d * tanHalf);
  Vec3 centre(0);
  for (Vec3 c : corners) centre += c / 8.0f;
  float radius = 0;
  // A sphere around the corners keeps its size when the camera turns, where a tight box would grow
  // and shrink and change the texel size with it.
  for (Vec3 c : corners) radius = std::max(radius, glm::length(c - centre));
  radius = std::ceil(radius);  // whole metres keep the texel size steady
  // lookAt needs an up vector that is not parallel to the view, so a nearly vertical sun uses z
  // instead of y.
  Vec3 lightUp = std::fabs(sunDirection.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  float back = radius + 60.0f;  // casters behind the view (tall walls, the sky side)
  Mat4 view = glm::lookAt(centre - sunDirection * back, centre, lightUp);
  Mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.1f, back + radius * 2.0f);
  Mat4 vp = proj * view;
  // The world origin's position in texels: clip space spans 2 units over mapSize texels, hence the
  // factor mapSize / 2. The distance to the nearest whole texel is turned back into clip units and
  // added to the projection's translation, which works directly because w is 1 in an orthographic
  // view.
  Vec4 origin = vp * Vec4(0, 0, 0, 1) * (static_cast<float>(mapSize) * 0.5f);
  Vec2 snap = (glm::round(Vec2(origin)) - Vec2(origin)) * (2.0f / static_cast<float>(mapSize));
  proj[3][0] += snap.x;
  proj[3][1] += snap.y;
  // A radius of 20 m on a 2048 map gives 40 / 2048, about 0.02 m per texel.
  texelWorld = radius * 2.0f / static_cast<float>(mapSize);
  return proj * view;
}

}  // namespace

struct RenderSystem::Impl {
  bool gles = false;
  Gl::Resources gl;
  RenderQueue queue;
  DrawList2D overlay;
  // Float staging area shared by the mesh, line and particle passes. Each use clears and refills
  // it, so its contents last only until the next upload.
  std::vector<float> scratch;
  // Draw calls of the current frame, shadow pass included; Draw resets it and copies it to stats_.
  int drawCalls = 0;
  int shadowTaps = 4;

  /// Uploads the instances inside `volume` (the casters only, for the shadow map).
  void PackInstances(const std::array<std::vector<MeshInstance>, kPrimitiveTypeCount>& groups,
                     bool castersOnly, const ClipVolume& volume,
                     std::array<size_t, kPrimitiveTypeCount>& first,
                     std::array<size_t, kPrimitiveTypeCount>& count);
  void DrawMeshGroups(const std::array<std::vector<MeshInstance>, kPrimitiveTypeCount>& groups,
                      const ClipVolume& volume);
  /// One instanced draw of `count` packed instances of a primitive from `first` on.
  void DrawPacked(size_t group, size_t first, size_t count);
  void ShadowPass(const FrameView& v);
  void SkyPass(const FrameView& v);
  void LitPass(const FrameView& v, const RenderSettings& settings);
  void TransparentPass(const FrameView& v);
  void LinePass(const FrameView& v);
  void ParticlePass(const FrameView& v, const std::vector<ParticleInstance>& particles,
                    bool additive);
  void OverlayPass(World& world, int width, int height);
};

// Defaulted here, below the definition of Impl, because destroying impl_ needs the complete type.
RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

// Reports what the render targets hold rather than the requested msaaSamples_; 0 before Init.
int RenderSystem::MsaaSamples() const {
  return impl_ ? impl_->gl.targets.samples : 0;
}

// A quality set here stops Init from guessing one. Draw reads the sample count, scene scale and
// particle limit every frame, so they apply at once, but the shadow-map size and taps are copied
// only by Init.
void RenderSystem::SetQuality(const RenderQuality& quality) {
  quality_ = quality;
  qualityChosen_ = true;
  msaaSamples_ = quality.msaaSamples;
}

// Needs a current GL context, since it queries the renderer string and creates GL objects. Any
// earlier state is shut down first, and impl_ is set only after Create succeeds, so a failed Init
// leaves the system in the same state as Shutdown does, with the reason in error_.
bool RenderSystem::Init(bool gles) {
  Shutdown();
  auto impl = std::make_unique<Impl>();
  impl->gles = gles;
  error_.clear();
  if (!qualityChosen_) {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, and building a std::string from null is undefined.
    std::string name = renderer ? renderer : "";
#ifdef __EMSCRIPTEN__
    // Browsers mask the renderer ("WebKit WebGL"); the page reads the real one.
    if (const char* page = std::getenv("TK_WEB_GL_RENDERER"); page && *page) name = page;
#endif
    RenderQuality quality = RenderQuality::For(name);
    // TK_RENDER_QUALITY=full|software overrides the guess (to compare the two on one machine).
    if (const char* asked = std::getenv("TK_RENDER_QUALITY"); asked && *asked) {
      if (!RenderQuality::Named(asked, quality))
        std::fprintf(stderr, "TK_RENDER_QUALITY=%s is neither \"full\" nor \"software\"; ignored\n",
                     asked);
    }
    quality_ = quality;
    msaaSamples_ = quality.msaaSamples;
    std::printf("render: %s (%s)\n", quality_.Describe().c_str(), name.c_str());
    std::fflush(stdout);
  }
  impl->gl.shadow.size = quality_.shadowMapSize;
  impl->shadowTaps = quality_.shadowTaps;
  if (!impl->gl.Create(gles, error_)) {
    impl->gl.Release();
    return false;
  }
  impl_ = std::move(impl);
  return true;
}

// Releases the GL objects while the Impl still exists, so the context must still be current. A
// second call does nothing.
void RenderSystem::Shutdown() {
  if (!impl_) return;
  impl_->gl.Release();
  impl_.reset();
}

void RenderSystem::Impl::PackInstances(
    const std::array<std::vector<MeshInstance>, kPrimitiveTypeCount>& groups, bool castersOnly,
    const ClipVolume& volume, std::array<size_t, kPrimitiveTypeCount>& first,
    std::array<size_t, kPrimitiveTypeCount>& count) {
  // All groups go into one buffer, with first and count in instances rather than bytes. Three
  // boxes and two spheres give first = {0, 3, 5, 5, 5} and count = {3, 2, 0, 0, 0}. The next call
  // replaces the buffer, so a pass must issue its draws before another one packs.
  scratch.clear();
  size_t total = 0;
  for (size_t g = 0; g < groups.size(); ++g) {
    first[g] = total;
    count[g] = 0;
    for (const MeshInstance& m : groups[g]) {
      if (castersOnly && !m.castShadows) continue;
      if (!volume.MayContain(InstanceBounds::Of(static_cast<PrimitiveType>(g), m.model))) continue;
      const float* f = glm::value_ptr(m.model);
      scratch.insert(scratch.end(), f, f + 16);
      // The three zeros fill the record up to 24 floats: 16 for the matrix, 4 for the colour, 1
      // for the flash and 3 unused. This layout has to agree with the attribute setup in
      // BindInstances.
      scratch.insert(scratch.end(), {m.color.r, m.color.g, m.color.b, m.color.a, m.hit, 0, 0, 0});
      ++count[g];
    }
    total += count[g];
  }
  glBindBuffer(GL_ARRAY_BUFFER, gl.instanceVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)),
               scratch.data(), GL_STREAM_DRAW);
}

void RenderSystem::Impl::DrawMeshGroups(
    const std::array<std::vector<MeshInstance>, kPrimitiveTypeCount>& groups,
    const ClipVolume& volume) {
  std::array<size_t, kPrimitiveTypeCount> first{}, count{};
  PackInstances(groups, false, volume, first, count);
  for (size_t g = 0; g < groups.size(); ++g)
    if (count[g] > 0) DrawPacked(g, first[g], count[g]);
}

void RenderSystem::Impl::DrawPacked(size_t group, size_t first, size_t count) {
  glBindVertexArray(gl.meshVao[group]);
  glBindBuffer(GL_ARRAY_BUFFER, gl.instanceVbo);
  // The draw call below has no base-instance argument, so the starting instance is passed here.
  // The instance buffer must be bound first, because attribute pointers record the buffer bound at
  // that moment.
  gl.BindInstances(first);
  glDrawArraysInstanced(GL_TRIANGLES, 0, gl.meshVertices[group], static_cast<GLsizei>(count));
  ++drawCalls;
}

void RenderSystem::Impl::ShadowPass(const FrameView& v) {
  glBindFramebuffer(GL_FRAMEBUFFER, gl.shadow.fbo);
  glViewport(0, 0, gl.shadow.size, gl.shadow.size);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the sun, by a part that grows with the slope and a constant
  // part, so surfaces are less prone to shadowing themselves.
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(gl.depth);
  glUniformMatrix4fv(gl.depthLightViewProj, 1, GL_FALSE, glm::value_ptr(v.lightViewProj));
  // Closed shapes cast from their far side only: half the texels of a front-and-back pass
  // (the floor fills most of the map), and the lit side cannot shadow itself. Planes are open,
  // so they cast from both sides. The sun's view is not mirrored: front faces wind
  // counter-clockwise.
  glFrontFace(GL_CCW);
  glCullFace(GL_FRONT);
  glEnable(GL_CULL_FACE);
  std::array<size_t, kPrimitiveTypeCount> first{}, count{};
  // Only opaque instances are packed, so see-through ones cast no shadow. Culling uses the sun's
  // volume, not the camera's, so that casters outside the picture still count.
  PackInstances(queue.opaque, true, ClipVolume(v.lightViewProj), first, count);
  for (size_t g = 0; g < queue.opaque.size(); ++g) {
    if (count[g] == 0) continue;
    if (static_cast<PrimitiveType>(g) == PrimitiveType::Plane)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    DrawPacked(g, first[g], count[g]);
  }
  // Later passes draw the near side and want no depth offset, so both settings are put back.
  glCullFace(GL_BACK);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void RenderSystem::Impl::SkyPass(const FrameView& v) {
  // After the opaque pass, at the far plane: only pixels nothing covers run the sky's shader.
  glEnable(GL_DEPTH_TEST);
  // Cleared depth equals the far plane's depth, so a strict less-than test would reject the sky
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(gl.sky);
  Mat4 inverse = glm::inverse(v.viewProj);
  glUniformMatrix4fv(gl.skyU.inverseViewProj, 1, GL_FALSE, glm::value_ptr(inverse));
  SetVec3(gl.skyU.eye, v.eye);
  SetVec3(gl.skyU.horizon, v.horizon);
  SetVec3(gl.skyU.zenith, v.zenith);
  // The draw reads no vertex buffer: the shader has to make its three vertices itself. Core
  // profiles still demand a bound vertex array.
  glBindVertexArray(gl.emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls;
  // Depth writes go back on because the mask also governs glClear; left off, the next depth clear
  // would have no effect.
  glDepthMask(GL_TRUE);
}

void RenderSystem::Impl::LitPass(const FrameView& v, const RenderSettings& settings) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  // The view mirrors z (our cameras look along +z), so front faces wind clockwise on screen.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glUseProgram(gl.lit);
  const auto& u = gl.litU;
  glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(v.viewProj));
  // Maps clip space -1..1 to texture space 0..1 by halving first and then adding 0.5: -1 becomes 0
  // and 1 becomes 1.
  Mat4 bias = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
  Mat4 shadowMatrix = bias * v.lightViewProj;
  glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
  // One and a half texels in world units, so the offset follows the map's resolution: 0.02 m
  // texels give 0.03 m.
  glUniform1f(u.shadowNormalOffset, v.shadowTexelWorld * 1.5f);
  SetVec3(u.sunDirection, v.sunDirection);
  SetVec3(u.sunColor, v.sunColor);
  SetVec3(u.ambientSky, LinearRgb(settings.ambientSky, settings.ambientIntensity));
  SetVec3(u.ambientGround, LinearRgb(settings.ambientGround, settings.ambientIntensity));
  SetVec3(u.eye, v.eye);
  // Fog takes the sky's horizon colour, so distant objects fade into the sky behind them.
  SetVec3(u.fogColor, v.horizon);
  SetVec3(u.fog, v.fog);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gl.shadow.texture);
  glUniform1i(u.shadowMap, 0);
  // Packed as on/off, strength, half a texel in texture coordinates and the number of taps. A 2048
  // map gives 0.5 / 2048, about 0.00024.
  glUniform4f(u.shadow, v.shadows ? 1.0f : 0.0f, std::clamp(settings.shadowStrength, 0.0f, 1.0f),
              0.5f / static_cast<float>(gl.shadow.size), static_cast<float>(shadowTaps));
  glDisable(GL_BLEND);
  DrawMeshGroups(queue.opaque, ClipVolume(v.viewProj));
}

// Reuses the lit program with the uniforms, front-face winding and culled side that LitPass set
// this frame, so it must run after LitPass.
void RenderSystem::Impl::TransparentPass(const FrameView& v) {
  bool anyTransparent = false;
  for (const auto& group : queue.transparent) anyTransparent = anyTransparent || !group.empty();
  if (!anyTransparent) return;
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glUseProgram(gl.lit);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gl.shadow.texture);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up properly: 0.5 over an opaque target gives
  // 0.5 + 1 × 0.5 = 1, leaving it opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // See-through surfaces are still tested against the opaque depth but write none, so they do not
  // block what is drawn after them.
  glDepthMask(GL_FALSE);
  DrawMeshGroups(queue.transparent, ClipVolume(v.viewProj));
  glDepthMask(GL_TRUE);
}

void RenderSystem::Impl::LinePass(const FrameView& v) {
  if (queue.lineTriangles.empty()) return;
  // Seven floats per vertex: position, then colour. Depth testing is still on from the sky pass,
  // so solid objects hide lines behind them.
  scratch.clear();
  for (const LineVertex& lv : queue.lineTriangles)
    scratch.insert(scratch.end(), {lv.position.x, lv.position.y, lv.position.z, lv.color.r,
                                   lv.color.g, lv.color.b, lv.color.a});
  // A strip's triangles may face either way, so neither side is culled.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glUseProgram(gl.lines);
  glUniformMatrix4fv(gl.lineU.viewProj, 1, GL_FALSE, glm::value_ptr(v.viewProj));
  SetVec3(gl.lineU.eye, v.eye);
  SetVec3(gl.lineU.fogColor, v.horizon);
  SetVec3(gl.lineU.fog, v.fog);
  glBindVertexArray(gl.lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, gl.lineVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)),
               scratch.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(queue.lineTriangles.size()));
  ++drawCalls;
  glDepthMask(GL_TRUE);
}

void RenderSystem::Impl::ParticlePass(const FrameView& v,
                                      const std::vector<ParticleInstance>& particles,
                                      bool additive) {
  if (particles.empty()) return;
  // Eight floats per particle: position, diameter, colour. They are drawn in list order, so
  // blended ones rely on BuildQueue having sorted them far to near.
  scratch.clear();
  for (const ParticleInstance& p : particles)
    scratch.insert(scratch.end(), {p.position.x, p.position.y, p.position.z, p.size, p.color.r,
                                   p.color.g, p.color.b, p.color.a});
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Additive particles add their light and leave the target's alpha untouched; blended ones cover
  // what lies behind them.
  if (additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glUseProgram(gl.particles);
  const auto& u = gl.particleU;
  glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(v.viewProj));
  SetVec3(u.eye, v.eye);
  SetVec3(u.fogColor, v.horizon);
  SetVec3(u.fog, v.fog);
  SetVec3(u.cameraRight, v.right);
  SetVec3(u.cameraUp, v.up);
  glBindVertexArray(gl.particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, gl.particleInstanceVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)),
               scratch.data(), GL_STREAM_DRAW);
  // Six vertices make the two triangles of one quad, repeated once per particle; cameraRight and
  // cameraUp give the shader the axes to face it to the viewer.
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(particles.size()));
  ++drawCalls;
  glDepthMask(GL_TRUE);
}

void RenderSystem::Impl::OverlayPass(World& world, int width, int height) {
  overlay.Clear();
  // The canvas starts at window size, and the hook may choose another while it builds. The size is
  // read again below and falls back to the window if it is not positive.
  overlay.SetCanvasSize(Vec2(static_cast<float>(width), static_cast<float>(height)));
  if (const OverlayHook* hook = world.Find<OverlayHook>()) hook->Build(overlay);
  if (overlay.Empty()) return;
  // Without a depth test the commands simply paint over one another, so their order decides what
  // is on top.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(gl.overlay);
  Vec2 canvas = overlay.CanvasSize();
  if (canvas.x <= 0 || canvas.y <= 0)
    canvas = Vec2(static_cast<float>(width), static_cast<float>(height));
  glUniform2f(gl.overlayCanvasSize, canvas.x, canvas.y);
  glUniform1i(gl.overlayTexture, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(gl.overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, gl.overlayVbo);
  const auto& vertices = overlay.Vertices();
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex2D)),
               vertices.data(), GL_STREAM_DRAW);
  for (const DrawList2D::Command& cmd : overlay.Commands()) {
    GLuint texture = gl.whiteTexture;
    // glTexImage2D reads width × height × 4 bytes through the pointer, so an image whose data has
    // another length is drawn with whiteTexture, as are commands with no image.
    if (const Image2D* image = cmd.texture;
        image && image->width > 0 && image->height > 0 &&
        image->rgba.size() == static_cast<size_t>(image->width * image->height * 4)) {
      Gl::CachedTexture& cached = gl.textures[image->id];
      if (!cached.texture) {
        glGenTextures(1, &cached.texture);
        glBindTexture(GL_TEXTURE_2D, cached.texture);
        // The default minifying filter expects mipmaps, and only level 0 is uploaded, so without
        // this the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      }
      glBindTexture(GL_TEXTURE_2D, cached.texture);
      // Textures are cached by image id and uploaded again only when version or size differs, so
      // changed pixels need a new version to show up.
      if (cached.version != image->version || cached.width != image->width ||
          cached.height != image->height) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image->rgba.data());
        cached.version = image->version;
        cached.width = image->width;
        cached.height = image->height;
      }
      texture = cached.texture;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(cmd.firstVertex),
                 static_cast<GLsizei>(cmd.vertexCount));
    ++drawCalls;
  }
  glDepthMask(GL_TRUE);
}

// Does nothing before a successful Init or for an empty window, and then stats_ keeps its earlier
// values. Settings are created on first use, while a world without a RenderScene or camera still
// gets its sky and overlay.
void RenderSystem::Draw(World& world, int width, int height) {
  if (!impl_ || width <= 0 || height <= 0) return;
  Impl& d = *impl_;
  d.drawCalls = 0;
  d.gl.targets.Ensure(width, height, msaaSamples_, quality_.sceneScale);
  RenderSettings& settings = world.Get<RenderSettings>();
  const Camera* camera = Camera::Main(world);
  float aspect = static_cast<float>(width) / static_cast<float>(height);

  FrameView v;
  v.zenith = LinearRgb(settings.skyZenith);
  v.horizon = LinearRgb(camera ? camera->background : Color(0.55f, 0.78f, 0.95f, 1));
  // The end is kept at least 0.01 beyond the start, so the fog range is never zero or negative:
  // start 25 and end 20 give 25.01.
  v.fog = Vec3(settings.fogStart, std::max(settings.fogEnd, settings.fogStart + 0.01f),
               settings.fog ? 1.0f : 0.0f);
  const RenderScene* scene = world.Find<RenderScene>();
  const Light* light = scene ? scene->Sun() : nullptr;
  v.sunDirection = Normalize(light ? light->GetTransform().Forward() : settings.sunDirection);
  // A direction that did not come out near unit length, such as a zero vector, becomes straight
  // down.
  if (glm::length(v.sunDirection) < 0.5f) v.sunDirection = Vec3(0, -1, 0);
  v.sunColor = light ? LinearRgb(light->color, light->intensity)
                     : LinearRgb(settings.sunColor, settings.sunIntensity);
  if (camera) {
    const Transform& t = camera->GetTransform();
    v.view = camera->ViewMatrix();
    v.projection = camera->ProjectionMatrix(aspect);
    v.viewProj = v.projection * v.view;
    v.eye = t.Position();
    v.right = t.Right();
    v.up = t.Up();
  } else {
    v.view = glm::scale(Mat4(1), Vec3(1, 1, -1));
    v.projection = glm::perspective(glm::radians(60.0f), aspect, 0.3f, 500.0f);
    v.viewProj = v.projection * v.view;
  }

  if (scene && camera)
    scene->BuildQueue(d.queue, camera);
  else
    d.queue.Clear();
  // Comes after BuildQueue, which sets the viewPoint that distances are measured from; the
  // far-to-near order survives. A negative limit counts as 0.
  d.queue.LimitParticles(static_cast<size_t>(std::max(0, quality_.maxParticles)));

  // Requires a camera, which is why FitShadow can dereference it below, and a shadow framebuffer
  // that exists.
  v.shadows = camera && settings.shadows && (!light || light->shadows) && d.gl.shadow.fbo;
  if (v.shadows)
    v.lightViewProj = FitShadow(*camera, aspect, settings.shadowDistance, v.sunDirection,
                                d.gl.shadow.size, v.shadowTexelWorld);
  // Runs before the scene's framebuffer is bound, because it switches both framebuffer and
  // viewport to the shadow map.
  if (v.shadows) d.ShadowPass(v);

  const Gl::FrameTargets& targets = d.gl.targets;
  glBindFramebuffer(GL_FRAMEBUFFER, targets.SceneFbo());
  glViewport(0, 0, targets.sceneWidth, targets.sceneHeight);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera) d.LitPass(v, settings);
  d.SkyPass(v);
  if (camera) {
    d.TransparentPass(v);
    d.LinePass(v);
    d.ParticlePass(v, d.queue.particles, false);
    d.ParticlePass(v, d.queue.additiveParticles, true);
  }
  // The scene may have been drawn smaller than the window, so it is copied across first and the
  // viewport then set to full size, keeping the overlay sharp.
  d.gl.targets.CopyToWindow();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  d.OverlayPass(world, width, height);
  glBindVertexArray(0);

  stats_.drawCalls = d.drawCalls;
  // Counts the instances queued, before any culling; the particle count is taken after the limit.
  stats_.meshInstances = static_cast<int>(d.queue.MeshCount());
  stats_.particles = static_cast<int>(d.queue.particles.size() + d.queue.additiveParticles.size());
  stats_.overlayVertices = static_cast<int>(d.overlay.Vertices().size());
}

// Reads the window's framebuffer, overlay included, so call it after Draw and before the buffers
// are swapped. A size other than that of the current targets gives an empty vector.
std::vector<uint8_t> RenderSystem::ReadPixels(int width, int height) const {
  if (!impl_ || width <= 0 || height <= 0) return {};
  const Gl::FrameTargets& t = impl_->gl.targets;
  if (t.width != width || t.height != height) return {};
  std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> out(bottomUp.size());
  for (int y = 0; y < height; ++y) {
    // GL returns the bottom row first, while callers such as EncodePng expect the top one. With
    // height 3, output row 0 comes from source row 2.
    const uint8_t* src = bottomUp.data() + row * static_cast<size_t>(height - 1 - y);
    std::copy(src, src + row, out.data() + row * static_cast<size_t>(y));
  }
  // The window's alpha carries no meaning for a picture; setting it to 255 also lets EncodePng
  // drop the channel.
  for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
  return out;
}

// Blocks until the GPU has carried out every command issued so far.
void RenderSystem::Finish() const {
  if (impl_) glFinish();
}

bool RenderSystem::WritePng(const std::string& path, int width, int height,
                            const std::vector<uint8_t>& rgba) {
  // The qualifier is needed: a plain WritePng would find this member and call itself forever.
  return Engine::WritePng(path, width, height, rgba);
}

}  // namespace Engine
