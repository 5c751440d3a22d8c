// Desktop backend: GLSL sources. Lighting and fog are shared text spliced into the programs that need
// them, so the sea, the meshes and the particles fade into the same fog.
#include "engine/desktop/GlShaderSources.h"

namespace engine::glsl {
namespace {

// One source for both builds: only the version line (and, for OpenGL ES, the precisions it asks
// for) differs. The programs keep to what GLSL 3.30 and GLSL ES 3.00 share.
#if defined(__EMSCRIPTEN__)
#define NAVAL_GLSL_HEADER \
  "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
#else
// The header has to stay first in each source: GLSL accepts only white space and comments before
// `#version`. It and the macros below are string literals, so the compiler joins them with the raw
// string that follows into one text. The closing newline matters, because a directive runs to the
// end of its line and would otherwise swallow the first spliced declaration. The ES branch sets
// precisions since fragment shaders there have no default for `float`, nor does `sampler2DShadow`.
// The fog block also declares `uEye`, which the mesh and sea fragments use for their view vector,
// so dropping fog from them breaks compilation.
#define NAVAL_GLSL_HEADER "#version 330 core\n"
#endif

// Fog by distance from the eye: mode 0 off, 1 linear, 2 exponential, 3 exponential squared.
#define NAVAL_GLSL_FOG                                                                   \
  "uniform int uFogMode;\n"                                                              \
  "uniform vec3 uFogColor;\n"                                                            \
  "uniform vec3 uFogParams; // density, start, end\n"                                    \
  "uniform vec3 uEye;\n"                                                                 \
  "vec3 ApplyFog(vec3 color, vec3 worldPos) {\n"                                         \
  "  if (uFogMode == 0) return color;\n"                                                 \
  "  float d = length(worldPos - uEye);\n"                                               \
  "  float f;\n"                                                                         \
  "  if (uFogMode == 1) f = (uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4);\n" \
  "  else if (uFogMode == 2) f = exp(-uFogParams.x * d);\n"                              \
  "  else { float e = uFogParams.x * d; f = exp(-e * e); }\n"                            \
  "  return mix(uFogColor, color, clamp(f, 0.0, 1.0));\n"                                \
  "}\n"

// The camera's colour grading: tint, saturation, contrast, brightness.
#define NAVAL_GLSL_GRADE                                                         \
  "uniform bool uGrade;\n"                                                       \
  "uniform vec3 uGradeTint;\n"                                                   \
  "uniform vec3 uGradeParams; // saturation, contrast, brightness\n"             \
  "vec3 Grade(vec3 c) {\n"                                                       \
  "  if (!uGrade) return c;\n"                                                   \
  "  c *= uGradeTint;\n"                                                         \
  "  float grey = dot(c, vec3(0.2126, 0.7152, 0.0722));\n"                          \
  "  c = mix(vec3(grey), c, uGradeParams.x);\n"                                  \
  "  c = (c - 0.5) * uGradeParams.y + 0.5 + uGradeParams.z;\n"                   \
  "  return clamp(c, 0.0, 1.0);\n"                                               \
  "}\n"

// Ambient plus up to 2 directional lights and 8 spot lights (angle >= 180 degrees: a point light).
// `sun` (0..1, from the shadow map) scales the first directional light, the sun.
#define NAVAL_GLSL_LIGHTING                                                               \
  "uniform vec3 uAmbient;\n"                                                              \
  "uniform int uDirCount;\n"                                                              \
  "uniform vec3 uDirDirection[2];\n"                                                      \
  "uniform vec3 uDirColor[2];\n"                                                          \
  "uniform int uSpotCount;\n"                                                             \
  "uniform vec3 uSpotPosition[8];\n"                                                      \
  "uniform vec3 uSpotDirection[8];\n"                                                     \
  "uniform vec3 uSpotColor[8];\n"                                                         \
  "uniform vec2 uSpotParams[8]; // range, cosine of half the cone angle (-2: all around)\n" \
  "float SpotFactor(int i, vec3 p, out vec3 l) {\n"                                       \
  "  vec3 toLight = uSpotPosition[i] - p;\n"                                              \
  "  float dist = length(toLight);\n"                                                     \
  "  l = toLight / max(dist, 1e-4);\n"                                                    \
  "  float fade = clamp(1.0 - dist / uSpotParams[i].x, 0.0, 1.0);\n"                      \
  "  float cone = 1.0;\n"                                                                 \
  "  if (uSpotParams[i].y > -1.5) {\n"                                                    \
  "    float c = dot(-l, uSpotDirection[i]);\n"                                           \
  "    cone = smoothstep(uSpotParams[i].y, mix(uSpotParams[i].y, 1.0, 0.25), c);\n"      \
  "  }\n"                                                                                 \
  "  return fade * fade * cone;\n"                                                        \
  "}\n"                                                                                   \
  "vec3 Lighting(vec3 p, vec3 n, float sun) {\n"                                          \
  "  vec3 light = uAmbient;\n"                                                            \
  "  for (int i = 0; i < uDirCount; ++i)\n"                                               \
  "    light += uDirColor[i] * max(dot(n, -uDirDirection[i]), 0.0) * (i == 0 ? sun : 1.0);\n" \
  "  for (int i = 0; i < uSpotCount; ++i) {\n"                                            \
  "    vec3 l;\n"                                                                         \
  "    float f = SpotFactor(i, p, l);\n"                                                  \
  "    light += uSpotColor[i] * max(dot(n, l), 0.0) * f;\n"                               \
  "  }\n"                                                                                 \
  "  return light;\n"                                                                     \
  "}\n"                                                                                   \
  "// Blinn-Phong highlights of every light; `power` the sharpness.\n"                    \
  "vec3 Highlights(vec3 p, vec3 n, vec3 view, float power, float sun) {\n"                \
  "  vec3 specular = vec3(0.0);\n"                                                        \
  "  float norm = (power + 8.0) / 25.0;\n"                                                \
  "  for (int i = 0; i < uDirCount; ++i) {\n"                                             \
  "    vec3 l = -uDirDirection[i];\n"                                                     \
  "    if (dot(n, l) <= 0.0) continue;\n"                                                 \
  "    specular += uDirColor[i] * pow(max(dot(n, normalize(view + l)), 0.0), power) * norm * (i == 0 ? sun : 1.0);\n" \
  "  }\n"                                                                                 \
  "  for (int i = 0; i < uSpotCount; ++i) {\n"                                            \
  "    vec3 l;\n"                                                                         \
  "    float f = SpotFactor(i, p, l);\n"                                                  \
  "    if (dot(n, l) > 0.0) specular += uSpotColor[i] * pow(max(dot(n, normalize(view + l)), 0.0), power) * norm * f;\n" \
  "  }\n"                                                                                 \
  "  return specular;\n"                                                                  \
  "}\n"

// The sun's shadow map: 0 in full shadow .. 1 lit, four filtered taps, fading out at its edges.
#define NAVAL_GLSL_SHADOW                                                                 \
  "uniform bool uShadowOn;\n"                                                             \
  "uniform mat4 uShadowMatrix;\n"                                                         \
  "uniform sampler2DShadow uShadowMap;\n"                                                 \
  "uniform vec2 uShadowParams; // strength, texel size\n"                                 \
  "float SunShadow(vec3 p, vec3 n) {\n"                                                   \
  "  if (!uShadowOn) return 1.0;\n"                                                       \
  "  vec4 s = uShadowMatrix * vec4(p + n * 0.06, 1.0);\n"                                 \
  "  vec3 c = s.xyz / s.w;\n"                                                             \
  "  if (c.x <= 0.0 || c.y <= 0.0 || c.x >= 1.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;\n" \
  "  float t = uShadowParams.y * 0.8;\n"                                                  \
  "  float lit = 0.25 * (texture(uShadowMap, vec3(c.xy + vec2(-t, -t), c.z - 0.0015)) +\n" \
  "                      texture(uShadowMap, vec3(c.xy + vec2(t, -t), c.z - 0.0015)) +\n"  \
  "                      texture(uShadowMap, vec3(c.xy + vec2(-t, t), c.z - 0.0015)) +\n"  \
  "                      texture(uShadowMap, vec3(c.xy + vec2(t, t), c.z - 0.0015)));\n"   \
  "  vec2 e = smoothstep(vec2(0.0), vec2(0.1), c.xy) * smoothstep(vec2(1.0), vec2(0.9), c.xy);\n" \
  "  return mix(1.0, mix(1.0 - uShadowParams.x, 1.0, lit), e.x * e.y);\n"                  \
  "}\n"

}  // namespace

// World position is computed once and handed on, because fog, lighting, the shadow lookup and the
// projector all work in world space. Normals need their own matrix, since uneven scaling bends
// them the wrong way. Stretch x by 2: a surface running along (1,-1,0) becomes (2,-1,0), and its
// normal (1,1,0) sent through the model matrix gives (2,1,0), no longer perpendicular. The inverse
// transpose gives (0.5,1,0), which is. `vNormal` isn't normalized here, as interpolation would
// shorten it again; the fragment does that. Attribute locations are a contract with the vertex
// arrays, and location 0 is shared with `kDepthVertex`.
const char* const kMeshVertex = NAVAL_GLSL_HEADER R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// The order of steps carries meaning. The normal is turned towards the eye before `SunShadow`,
// which pushes the sample point 0.06 along it, and `Relief` comes after, so the grain never shifts
// the shadow. Highlights are added after the lighting product, so a black surface can still shine.
// The projector multiplies `base.rgb`, not the lit colour, and therefore shows on unlit surfaces;
// its `pc.w > 0.0` test drops points behind it, whose division would mirror them into view. An
// accepted ndc of 0.5 samples the texture at 0.75, and only alpha is read. Emission precedes fog,
// so glowing parts fade too. Alpha stays `base.a`.
const char* const kMeshFragment = NAVAL_GLSL_HEADER NAVAL_GLSL_FOG NAVAL_GLSL_GRADE NAVAL_GLSL_LIGHTING NAVAL_GLSL_SHADOW R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform bool uVertexColors;
uniform bool uLit;
uniform bool uFlat;
uniform vec3 uEmissive;
uniform bool uUseTexture;
uniform sampler2D uTexture;
uniform bool uUseProjector;
uniform mat4 uProjector;
uniform sampler2D uProjectorTexture;
uniform vec3 uProjectorColor;
uniform vec2 uSurface;  // highlight strength, highlight power
uniform vec2 uDetail;   // relief strength, bumps per world unit
out vec4 fragColor;
// Procedural relief: the slope of three crossing ripples in world space tilts the normal, so lit
// plating and rock show grain without a normal map.
vec3 Relief(vec3 p, vec3 n) {
  if (uDetail.x <= 0.0) return n;
  vec3 q = p * uDetail.y;
  const vec3 a = vec3(1.7, 0.3, 2.9), b = vec3(-2.3, 1.9, 0.7), c = vec3(0.4, -2.7, 1.3);
  vec3 g = cos(dot(q, a)) * a + 0.5 * cos(dot(q, b) * 1.9) * b * 1.9 + 0.25 * cos(dot(q, c) * 3.7) * c * 3.7;
  g -= n * dot(g, n);
  return normalize(n - g * uDetail.x * 0.012);
}
void main() {
  vec4 base = uColor;
  if (uVertexColors) base *= vColor;
  if (uUseTexture) base *= texture(uTexture, vUv);
  vec3 color = base.rgb;
  if (uLit) {
    vec3 n = uFlat ? cross(dFdx(vWorld), dFdy(vWorld)) : vNormal;
    n = normalize(n);
    // Light the side that faces the eye (flat normals have no set side; two-sided faces need it too).
    vec3 view = normalize(uEye - vWorld);
    if (dot(n, view) < 0.0) n = -n;
    float sun = SunShadow(vWorld, n);
    n = Relief(vWorld, n);
    color *= Lighting(vWorld, n, sun);
    if (uSurface.x > 0.0) color += Highlights(vWorld, n, view, uSurface.y, sun) * uSurface.x;
  }
  if (uUseProjector) {
    vec4 pc = uProjector * vec4(vWorld, 1.0);
    if (pc.w > 0.0) {
      vec3 ndc = pc.xyz / pc.w;
      if (all(lessThan(abs(ndc), vec3(1.0)))) {
        vec2 edge = smoothstep(vec2(1.0), vec2(0.8), abs(ndc.xy));
        color += base.rgb * uProjectorColor * texture(uProjectorTexture, ndc.xy * 0.5 + 0.5).a * edge.x * edge.y;
      }
    }
  }
  color += uEmissive;
  fragColor = vec4(Grade(ApplyFog(color, vWorld)), base.a);
}
)";

// One triangle over the whole viewport; the fragment rebuilds its view ray from the inverse matrix.
const char* const kSkyVertex = NAVAL_GLSL_HEADER R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The view ray is the difference of the pixel's near and far points, each divided by its own w
// first, so the eye position cancels out. Splitting on the sign of y keeps both `pow` bases
// non-negative. The glow term is separate from the disc: with `uSunCos` at 2 the disc vanishes,
// but the glow remains until `uSunColor` is black. Stars hash the direction cut into cells, so
// they stay fixed in the sky as the camera turns; the 0.997 step lights roughly three cells in a
// thousand. Fog takes its full share at y = 0, half at 0.1 and none from 0.2.
const char* const kSkyFragment = NAVAL_GLSL_HEADER NAVAL_GLSL_GRADE R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uSunCos;     // cosine of half the disc's angle; > 1 hides it
uniform float uStars;
uniform vec4 uFog;         // rgb, and how much the horizon takes of it
out vec4 fragColor;
float Hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
void main() {
  vec4 nearP = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
  vec4 farP = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(farP.xyz / farP.w - nearP.xyz / nearP.w);
  float y = dir.y;
  vec3 color = y >= 0.0 ? mix(uHorizon, uTop, pow(y, 0.6)) : mix(uHorizon, uBottom, pow(-y, 0.5));
  float c = dot(dir, uSunDirection);
  color += uSunColor * (smoothstep(uSunCos - 0.0004, uSunCos + 0.0004, c) + 0.25 * pow(max(c, 0.0), 48.0));
  if (uStars > 0.0 && y > 0.0) {
    vec3 cell = floor(dir * 220.0);
    float h = Hash(cell);
    color += vec3(step(0.997, h) * uStars * smoothstep(0.0, 0.25, y) * (0.6 + 0.4 * Hash(cell + 7.0)));
  }
  color = mix(color, uFog.rgb, uFog.a * (1.0 - smoothstep(0.0, 0.2, abs(y))));
  fragColor = vec4(Grade(color), 1.0);
}
)";

// The sea: (its waves mirrored for code in engine/render/SeaWaves.cpp; keep them in step) a grid in -1..1 spread over the extent (fine near the eye, coarse far away), lifted by a
// sum of travelling waves that die out with distance before the facets get too big to carry them.
const char* const kSeaVertex = NAVAL_GLSL_HEADER R"(
layout(location = 0) in vec2 aGrid;
uniform mat4 uViewProjection;
uniform vec3 uCenter;     // grid centre (snapped), water height in y
uniform vec3 uEyePos;
uniform float uExtent;
uniform vec3 uWave;       // crest height, longest wave length, speed factor
uniform float uTime;
out vec3 vWorld;
out float vCrest;
out vec3 vNormal;  // the waves' own normal, smooth across the grid's facets
float Warp(float u) { float a = abs(u); return sign(u) * (0.05 * a + 0.95 * a * a * a); }
// The waves' height (-1..1) at p, and in slope.xy its rate of change along x and z.
float Waves(vec2 p, float t, out vec2 slope) {
  const vec2 dirs[4] = vec2[4](vec2(0.8, 0.6), vec2(-0.45, 0.89), vec2(0.96, -0.28), vec2(-0.7, -0.71));
  const float scales[4] = float[4](1.0, 0.61, 0.37, 0.23);
  float h = 0.0;
  slope = vec2(0.0);
  for (int i = 0; i < 4; ++i) {
    float len = uWave.y * scales[i];
    float k = 6.2831853 / len;
    float speed = sqrt(9.81 / k) * uWave.z;
    float phase = k * (dot(dirs[i], p) - speed * t) + float(i) * 1.7;
    h += scales[i] * sin(phase);
    slope += scales[i] * k * cos(phase) * dirs[i];
  }
  slope /= 2.21;
  return h / 2.21;  // the sum of the scales: -1..1
}
void main() {
  vec3 world = vec3(uCenter.x + Warp(aGrid.x) * uExtent, uCenter.y, uCenter.z + Warp(aGrid.y) * uExtent);
  float fade = clamp(1.0 - length(world.xz - uEyePos.xz) / (uWave.y * 25.0), 0.0, 1.0);
  vec2 slope;
  float h = Waves(world.xz, uTime, slope) * fade;
  world.y += h * uWave.x;
  vWorld = world;
  vCrest = h * 0.5 + 0.5;
  slope *= fade * uWave.x;
  vNormal = normalize(vec3(-slope.x, 1.0, -slope.y));
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// `uFoamCount` must not exceed 48, the size of both arrays. Each foam entry is a segment: `h` is
// the nearest point along it, and the 1e-4 floor keeps a segment of zero length from dividing by
// zero, leaving a round patch. With radius 4 and strength 1, foam is 1 up to distance 1, 0.5 at
// 2.5 and 0 at 4. Taking the maximum keeps overlapping segments from piling up. Foam is mixed in
// after the glints, so it covers them. Shadow and white water use a straight-up normal,
// independent of the facets. The reflection is capped at 0.85, leaving some water colour.
const char* const kSeaFragment = NAVAL_GLSL_HEADER NAVAL_GLSL_FOG NAVAL_GLSL_GRADE NAVAL_GLSL_LIGHTING NAVAL_GLSL_SHADOW R"(
in vec3 vWorld;
in float vCrest;
in vec3 vNormal;
uniform bool uSmooth;  // the waves' smooth normal; off: each facet lit flat (the low-quality look)
uniform vec3 uDeep;
uniform vec3 uCrestColor;
uniform float uOpacity;
uniform bool uReflectSky;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform float uTime;
uniform int uFoamCount;
uniform vec4 uFoamLine[48];  // from.xz, to.xz
uniform vec2 uFoamSize[48];  // radius, strength
out vec4 fragColor;
float Hash2(vec2 i) { return fract(sin(dot(i, vec2(127.1, 311.7))) * 43758.5453); }
// Smooth value noise 0..1: foam in patches and streaks rather than a lattice of dots.
float Patches(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash2(i), Hash2(i + vec2(1.0, 0.0)), f.x), mix(Hash2(i + vec2(0.0, 1.0)), Hash2(i + vec2(1.0, 1.0)), f.x), f.y);
}
void main() {
  vec3 n = uSmooth ? normalize(vNormal) : normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  if (n.y < 0.0) n = -n;
  vec3 view = normalize(uEye - vWorld);
  vec3 base = mix(uDeep, uCrestColor, smoothstep(0.35, 1.0, vCrest));
  float sun = SunShadow(vWorld, vec3(0.0, 1.0, 0.0));
  vec3 color;
  if (uReflectSky) {
    // Fresnel: the water shows its own colour looking down and mirrors the sky towards the horizon.
    vec3 r = reflect(-view, n);
    vec3 sky = mix(uSkyHorizon, uSkyTop, pow(clamp(r.y, 0.0, 1.0), 0.6));
    float fresnel = 0.02 + 0.98 * pow(1.0 - max(dot(n, view), 0.0), 5.0);
    color = mix(base * Lighting(vWorld, n, sun), sky, clamp(fresnel, 0.0, 0.85));
  } else {
    // Grazing views reflect more sky: lighten towards the horizon.
    float fresnel = pow(1.0 - max(dot(n, view), 0.0), 4.0);
    color = base * Lighting(vWorld, n, sun) + fresnel * 0.25;
  }
  for (int i = 0; i < uDirCount; ++i) {
    vec3 halfway = normalize(view - uDirDirection[i]);
    color += uDirColor[i] * pow(max(dot(n, halfway), 0.0), 120.0) * 0.4 * (i == 0 ? sun : 1.0);
  }
  // White water along hulls and wakes, broken up by a moving ripple.
  float foam = 0.0;
  for (int i = 0; i < uFoamCount; ++i) {
    vec2 a = uFoamLine[i].xy, b = uFoamLine[i].zw, p = vWorld.xz;
    vec2 ab = b - a;
    float h = clamp(dot(p - a, ab) / max(dot(ab, ab), 1e-4), 0.0, 1.0);
    float d = length(p - a - ab * h);
    foam = max(foam, uFoamSize[i].y * (1.0 - smoothstep(uFoamSize[i].x * 0.25, uFoamSize[i].x, d)));
  }
  if (foam > 0.0) {
    vec2 q = vWorld.xz;
    float broken = smoothstep(0.3, 0.7, Patches(q * 0.45 + uTime * 0.2) * 0.6 + Patches(q * 1.6 - uTime * 0.45) * 0.4 + foam * 0.3);
    vec3 white = vec3(0.93, 0.96, 0.98) * Lighting(vWorld, vec3(0.0, 1.0, 0.0), sun);
    color = mix(color, white, clamp(foam * broken, 0.0, 1.0));
  }
  fragColor = vec4(Grade(ApplyFog(color, vWorld)), uOpacity);
}
)";

// Depth only, from the sun: the shadow map.
const char* const kDepthVertex = NAVAL_GLSL_HEADER R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightModelViewProjection;
void main() { gl_Position = uLightModelViewProjection * vec4(aPosition, 1.0); }
)";

// Nothing needs to be output: the rasterizer writes depth by itself, and the empty stage is there
// because OpenGL ES links no program without a fragment shader. As there is no `discard` and no
// texture, a see-through mesh drawn here casts the shadow of its whole shape. The depth stored is
// what `SunShadow` compares against, so both matrices must describe the same light view. They
// differ in range, though: this pass outputs clip space, -1..1, while `uShadowMatrix` must give
// 0..1 from world positions. A clip x of -1, 0 or 1 has to become 0, 0.5 or 1 there.
const char* const kDepthFragment = NAVAL_GLSL_HEADER R"(
void main() {}
)";

// There is no model matrix: `aPosition` is already in world space and goes straight into `vWorld`
// for the fog. Whoever fills the buffer must therefore have placed, scaled and turned the corners,
// including turning a quad to face the camera, because nothing here does it. In return, no uniform
// in this stage belongs to a single object, so many quads can share one draw call as long as they
// agree on shape and texture. The layout differs from `kMeshVertex`: uv sits at location 1 and
// colour at 2, so a vertex array set up for meshes would feed normals in as uv.
const char* const kUnlitVertex = NAVAL_GLSL_HEADER R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
  vWorld = aPosition;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// No lighting is spliced in, so the vertex colour is the colour seen before fog and grading. Fog
// changes rgb only; alpha passes through. For the puff, uv must run 0..1 over the quad, which
// becomes -1..1 around the centre. The sine makes five lobes, scaling the radius by 0.76 to 1.0,
// and its `length(d) * 4.0` term twists them. Halfway out with the sine at 0, r is 0.44 and alpha
// is multiplied by 0.56 to the power 1.5, about 0.42. The clamp keeps `pow` from a negative base
// towards the corners. A shape other than 1 or 2 draws plain.
const char* const kUnlitFragment = NAVAL_GLSL_HEADER NAVAL_GLSL_FOG NAVAL_GLSL_GRADE R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform int uShape;   // 0 plain, 1 soft round puff, 2 texture
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (uShape == 1) {
    // A soft puff with a lumpy rim, so clouds of them read as smoke and fire rather than discs.
    vec2 d = vUv * 2.0 - 1.0;
    float r = length(d) * (0.88 + 0.12 * sin(atan(d.y, d.x) * 5.0 + length(d) * 4.0));
    c.a *= pow(clamp(1.0 - r, 0.0, 1.0), 1.5);
  } else if (uShape == 2) {
    c *= texture(uTexture, vUv);
  }
  fragColor = vec4(Grade(ApplyFog(c.rgb, vWorld)), c.a);
}
)";

// Positions are pixels from the top left with y down, and the y term is flipped because clip space
// points up. On a 1280 x 720 `uScreen`, (0, 0) becomes (-1, 1) and (320, 180) becomes (-0.5, 0.5).
// `uScreen` must be non-zero and in the same units as the positions; if it also equals the
// viewport size, whole-number coordinates fall on pixel edges, which keeps rectangles and glyphs
// sharp. Each vertex gets z = 0, so depth can't tell layers apart: what lies on top is a matter of
// draw order, and a strict less-than depth test would reject the later layer.
const char* const kUiVertex = NAVAL_GLSL_HEADER R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Neither fog nor grading is spliced in, so the camera's look leaves the interface colours alone.
// The texel multiplies all four channels: white (1, 1, 1, 0.5) under the colour (1, 0, 0, 0.8)
// gives (1, 0, 0, 0.4). A glyph texture therefore needs white rgb with its coverage in alpha to
// take the text colour. The result isn't multiplied by its alpha, so the blend function has to do
// that. There is no clip rectangle, angle or `discard` here; clipping and radial fills must
// already be in the geometry or the GL state. `uUseTexture` is a uniform, so plain and textured
// pieces can't switch it within one draw.
const char* const kUiFragment = NAVAL_GLSL_HEADER R"(
in vec2 vUv;
in vec4 vColor;
uniform bool uUseTexture;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = uUseTexture ? vColor * texture(uTexture, vUv) : vColor;
}
)";

#undef NAVAL_GLSL_HEADER
#undef NAVAL_GLSL_FOG
#undef NAVAL_GLSL_LIGHTING
#undef NAVAL_GLSL_GRADE
#undef NAVAL_GLSL_SHADOW

}  // namespace engine::glsl
