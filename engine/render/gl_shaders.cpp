/*
 * Holds the GLSL text for lit meshes, the shadow depth pass, the sky, particles, lines and the 2D
 * overlay. A complete shader is a version string, then the prelude, then one stage body: the
 * bodies carry no version line, and several call the prelude's colour and fog helpers. A vertex
 * and fragment pair is joined by varyings of matching name and type, while the attribute locations
 * must agree with the vertex layouts bound at draw time. Scene colours are mixed in linear light
 * and encoded once, in the fragment stage for meshes and sky but already in the vertex stage for
 * particles and lines.
 */
#include "engine/render/gl_program.hpp"

namespace Engine::Gl {

// GLSL accepts only blanks and comments ahead of the version line, so this string has to come
// first.
const char* const ShaderSources::kDesktopVersion = "#version 330 core\n";

// GLSL ES gives fragment shaders no default float precision, and shadow samplers none in either
// stage. These lines must precede the prelude, whose functions already use floats.
const char* const ShaderSources::kGlesVersion =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n"
    "precision highp sampler2DShadow;\n";

const char* const ShaderSources::kPrelude = R"(
// Colours arrive as display sRGB; lighting and fog mix in linear light, and the result is
// encoded back to sRGB for the 8-bit target.
vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 ToSrgb(vec3 c) { return pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2)); }
// `fog`: the distances where fog starts and where it is full, and its strength there.
float FogAmount(vec3 fog, float distanceToEye) {
  return fog.z * smoothstep(fog.x, fog.y, distanceToEye);
}
)";

// The model matrix arrives as four columns in locations 2 to 5. Under a scale of (2, 1, 1) the
// cofactors turn normal (1, 1, 0) into (1, 2, 0), still square to the stretched face; a mirroring
// matrix flips the cross products, which `handed` undoes. Flat outputs come from one vertex per
// triangle, so its corners must share a normal. The sun direction points the way light travels,
// hence the minus. The shadow lookup is pushed out along the normal to keep a face from shadowing
// itself.
const char* const ShaderSources::kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aExtra;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
// Faces are flat and colours per instance, so everything but the shadow and the fog is the
// same over a triangle: worked out here once instead of at every pixel.
flat out vec3 vBase;
flat out vec3 vSun;
flat out float vAlpha;
out vec3 vWorld;
out vec4 vShadow;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
  // Cofactor matrix: the inverse transpose up to scale, cheap and exact for flat normals.
  vec3 cof0 = cross(c1, c2);
  float handed = dot(c0, cof0) < 0.0 ? -1.0 : 1.0;
  vec3 n = cof0 * aNormal.x + cross(c2, c0) * aNormal.y + cross(c0, c1) * aNormal.z;
  n = normalize(n * handed);
  vec3 albedo = ToLinear(aColor.rgb);
  float facing = max(dot(n, -uSunDirection), 0.0);
  float hit = clamp(aExtra.x, 0.0, 1.0);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  // The flash fades the lit colour towards white: folded into both terms.
  vBase = albedo * ambient * (1.0 - hit) + vec3(hit);
  vSun = albedo * uSunColor * (facing * (1.0 - hit));
  vAlpha = aColor.a;
  vWorld = world.xyz;
  vShadow = uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
  gl_Position = uViewProj * world;
}
)";

// The shadow matrix must already map into 0..1, since no bias is applied here; points outside the
// map count as lit. uShadow holds the on switch, strength, tap offset and tap count. With strength
// 0.6 and two of four taps lit, sunlight is scaled by mix(1, 0.5, 0.6) = 0.7, while vBase keeps
// its full value. Fog is mixed before encoding, so its colour must be linear.
const char* const ShaderSources::kLitFragment = R"(
flat in vec3 vBase;
flat in vec3 vSun;
flat in float vAlpha;
in vec3 vWorld;
in vec4 vShadow;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec3 uFog;
uniform highp sampler2DShadow uShadowMap;
uniform vec4 uShadow;
layout(location = 0) out vec4 fragColor;
float Sunlit(vec4 s) {
  vec3 p = s.xyz / s.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float t = uShadow.z;
  // One tap leans on the hardware's filtered compare; four soften the edge further.
  if (uShadow.w < 1.5) return texture(uShadowMap, p);
  float lit = texture(uShadowMap, vec3(p.xy + vec2(-t, -t), p.z));
  lit += texture(uShadowMap, vec3(p.xy + vec2(t, -t), p.z));
  lit += texture(uShadowMap, vec3(p.xy + vec2(-t, t), p.z));
  lit += texture(uShadowMap, vec3(p.xy + vec2(t, t), p.z));
  return lit * 0.25;
}
void main() {
  // Faces turned from the sun get no sunlight to shadow.
  bool sunward = dot(vSun, vec3(1.0)) > 0.0;
  float sunlit = uShadow.x > 0.5 && sunward ? mix(1.0, Sunlit(vShadow), uShadow.y) : 1.0;
  vec3 color = vBase + vSun * sunlit;
  float fog = FogAmount(uFog, distance(vWorld, uEye));
  color = mix(color, uFogColor, fog);
  fragColor = vec4(ToSrgb(color), vAlpha);
}
)";

// Uses the same locations for position and model columns as the lit shader, so one vertex layout
// can feed both.
const char* const ShaderSources::kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uLightViewProj;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  gl_Position = uLightViewProj * (model * vec4(aPosition, 1.0));
}
)";

// Depth is written without any colour output, but OpenGL ES needs a fragment stage to link a
// program.
const char* const ShaderSources::kDepthFragment = R"(
void main() {}
)";

// Needs a draw of three vertices starting at 0 and no attributes: the corners (-1,-1), (3,-1) and
// (-1,3) cover the whole screen. Depth lands exactly on the far plane, so a strict less-than test
// against a buffer cleared to 1 would reject it. The direction stays unnormalised here because
// unit vectors would not interpolate linearly.
const char* const ShaderSources::kSkyVertex = R"(
uniform mat4 uInverseViewProj;
uniform vec3 uEye;
out vec3 vDirection;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  // Points of the far plane are affine in screen position, so the view ray interpolates.
  vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
  vDirection = far.xyz / far.w - uEye;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The exponent below 1 brings the zenith colour in quickly: at height 0.25 the mix is already
// about 0.47. The noise spans half an 8-bit step either way and is added after encoding, where the
// rounding happens.
const char* const ShaderSources::kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 dir = normalize(vDirection);
  float up = clamp(dir.y, 0.0, 1.0);
  vec3 color = mix(uHorizon, uZenith, pow(up, 0.55));
  color = mix(color, uHorizon * 0.92, clamp(-dir.y * 4.0, 0.0, 1.0));
  // A little noise hides the banding of a smooth gradient in 8 bits (a cheap hash: no sin).
  float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5;
  fragColor = vec4(ToSrgb(color) + noise / 255.0, 1.0);
}
)";

// Corners at ±0.5 make the size a full diameter and take vCorner to ±1, the range the fragment
// stage's fade expects.
const char* const ShaderSources::kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec3 uFog;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 world = aPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aPositionSize.w;
  vCorner = aCorner * 2.0;
  // One colour and one fog depth per particle: its pixels only shape the edge.
  float fog = FogAmount(uFog, distance(world, uEye));
  vColor = vec4(ToSrgb(mix(ToLinear(aColor.rgb), uFogColor, fog)), aColor.a);
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Alpha is full out to radius 0.55 and reaches 0 at 1, so the quad's corners stay invisible. The
// colour is already encoded.
const char* const ShaderSources::kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
  // No discard: the depth test can then reject hidden pixels before they are shaded.
  float r = length(vCorner);
  fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.55, 1.0, r)));
}
)";

// Positions are taken as world space, with no model matrix. Fog is found at the vertices only, so
// a long segment blends between its ends.
const char* const ShaderSources::kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec3 uFog;
out vec4 vColor;
void main() {
  float fog = FogAmount(uFog, distance(aPosition, uEye));
  vColor = vec4(ToSrgb(mix(ToLinear(aColor.rgb), uFogColor, fog)), aColor.a);
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Encoding again here would brighten the colour.
const char* const ShaderSources::kLineFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Canvas (0, 0) maps to the bottom left of clip space, with y upwards; on an 800 by 600 canvas,
// (400, 300) lands in the centre.
const char* const ShaderSources::kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in float aMode;
uniform vec2 uCanvasSize;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out float vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  vMode = aMode;
  gl_Position = vec4(aPosition / uCanvasSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Modes above 0.5 tint a texture; others draw a rounded box from its signed distance, negative
// inside. vShape holds half size, radius and border width. A border of 4 keeps distances from -4
// to 0, so it lies inside the outline. The floor on `aa` prevents division by zero where the
// distance is constant.
const char* const ShaderSources::kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
in float vMode;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
float RoundedBox(vec2 p, vec2 halfSize, float radius) {
  vec2 q = abs(p) - halfSize + radius;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
void main() {
  if (vMode > 0.5) {
    fragColor = vColor * texture(uTexture, vUv);
    return;
  }
  float d = RoundedBox(vLocal, vShape.xy, vShape.z);
  if (vShape.w > 0.0) d = abs(d + vShape.w * 0.5) - vShape.w * 0.5;
  float aa = max(fwidth(d), 1e-4);
  float coverage = clamp(0.5 - d / aa, 0.0, 1.0);
  if (coverage <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

}  // namespace Engine::Gl
