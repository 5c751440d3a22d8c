#pragma once
// What the desktop renderer draws in one frame, as plain data: a camera, sky, fog, lights, the sea,
// one projected texture, meshes, billboards, line strips and the UI on top. The caller (the desktop
// front end, a demo, a benchmark) fills it from whatever it holds; nothing here knows about scene
// objects, and no graphics API type appears.
//
// Conventions: world units, angles in degrees, colours 0..1 (not gamma-corrected: what is given is what
// lands in the picture), matrices column-major float[16] as engine::Matrix4x4 keeps them, UI in pixels
// with the origin at the top-left corner of the window.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
};

using Float3 = std::array<float, 3>;
using Float4x4 = std::array<float, 16>;  // column-major: element (row, col) at [col * 4 + row]

inline constexpr Float4x4 kIdentity4x4 = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A mesh or texture held by the renderer. A handle whose resource was destroyed reads as none and
// draws nothing; the generation tells a reused slot from the old one.
struct MeshHandle {
  std::uint32_t index = 0, generation = 0;  // generation 0: none
  bool IsNone() const { return generation == 0; }
  friend bool operator==(const MeshHandle&, const MeshHandle&) = default;
};
struct TextureHandle {
  std::uint32_t index = 0, generation = 0;
  bool IsNone() const { return generation == 0; }
  friend bool operator==(const TextureHandle&, const TextureHandle&) = default;
};

struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;  // pixels, top-left origin, y down
};

struct FrameCamera {
  Float4x4 view = kIdentity4x4;        // world -> eye; the eye looks along its -Z (OpenGL convention)
  Float4x4 projection = kIdentity4x4;  // eye -> clip, OpenGL clip space (z from -w to w)
  Float3 position{};                   // the eye in world space (fog distance, sea placement)
  bool clearColor = true;              // clear to `background` (or draw the sky when it is on)
  Rgba background{0.1f, 0.12f, 0.15f, 1};
  // Which screen winding is a front face. Meshes wind outward (see MeshData.h), so in the engine's
  // left-handed world they appear clockwise.
  bool frontFaceClockwise = true;
  PixelRect viewport;  // zero size: the whole window
};

struct DirectionalLightDesc {
  Float3 direction{0, -1, 0};  // the way the light travels, world space
  Rgba color{1, 1, 1, 1};
  float intensity = 1;
};

// A cone of light. A spot angle of 180 degrees or more lights all around, as a point light.
struct SpotLightDesc {
  Float3 position{};
  Float3 direction{0, -1, 0};  // the cone's axis, world space
  Rgba color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;       // world units; the light fades to nothing there
  float spotAngle = 30;   // degrees, full opening of the cone
};

struct LightingDesc {
  Rgba ambient{0.35f, 0.38f, 0.45f, 1};
  std::vector<DirectionalLightDesc> directional;  // the first 2 are used
  std::vector<SpotLightDesc> spots;               // the first 8 are used
};

struct FogDesc {
  enum class Mode { Linear, Exponential, ExponentialSquared };
  bool enabled = false;
  Mode mode = Mode::ExponentialSquared;
  Rgba color{0.6f, 0.7f, 0.8f, 1};
  float density = 0.01f;  // exponential modes, per world unit
  float start = 0;        // linear mode: distance where fog begins (world units)
  float end = 300;        // linear mode: distance of full fog
};

// How much work the renderer spends on a frame: shadow map size, sea detail, foam and surface relief.
// Low keeps 60 frames per second on modest hardware; High is for desktops.
enum class GraphicsQuality { Low = 0, Medium = 1, High = 2 };

// The sun's shadows: a depth map from the first directional light over a square of `distance`
// world units around `focus` (where the camera looks), cast by opaque meshes onto meshes and the sea.
struct ShadowDesc {
  bool enabled = false;
  Float3 focus{};
  float distance = 120;  // world units across the shadowed square
  int resolution = 2048; // texels per side
  float strength = 0.75f;  // 1: no sunlight at all in shadow
};

// A vertical gradient behind everything, with a sun (or moon) disc and, at night, stars.
struct SkyDesc {
  bool enabled = true;
  Rgba top{0.22f, 0.45f, 0.78f, 1};
  Rgba horizon{0.72f, 0.84f, 0.93f, 1};
  Rgba bottom{0.30f, 0.42f, 0.52f, 1};
  Float3 sunDirection{0.3f, 0.6f, 0.4f};  // towards the sun, world space
  Rgba sunColor{1.0f, 0.95f, 0.8f, 1};
  float sunSize = 3;  // degrees across; 0 hides the disc
  float stars = 0;    // 0..1 brightness of the star field

  static SkyDesc Day() { return {}; }
  static SkyDesc Night();
  static SkyDesc Storm();  // low grey overcast, the sun hidden
};

// The open sea: a large low-poly surface around the camera at the water height, its waves moved in
// the vertex shader and each facet shaded flat.
struct SeaDesc {
  bool enabled = false;
  float height = 0;                            // water height, world units
  Rgba deepColor{0.05f, 0.24f, 0.40f, 1};
  Rgba crestColor{0.20f, 0.52f, 0.62f, 1};     // blended in towards wave tops
  float opacity = 0.92f;                       // below 1 the sea is drawn blended over what lies under it
  float waveHeight = 0.35f;                    // crest above the water height, world units
  float waveLength = 14;                       // world units of the longest wave
  float waveSpeed = 1;                         // 1: natural speed for that length
  float extent = 1500;                         // half size of the surface around the camera, world units
  bool reflectSky = false;                     // mirror the sky's gradient at grazing angles (Fresnel)
  int cells = 128;                             // grid cells per side (quality)
  // White water: capsules from `from` to `to` on the surface, foam fading out to `radius` (world
  // units) from the segment; strength 0..1. Hull edges, bow waves and wakes.
  struct Foam {
    Float3 from{}, to{};
    float radius = 1;
    float strength = 1;
  };
  std::vector<Foam> foam;  // the first 24 (medium) or 48 (high) are drawn; none on low
};

// One texture thrown onto lit meshes from a projector (the caustics on the sea floor). Where the
// texture's alpha is high, `color` x `intensity` is added to the surface.
struct ProjectorDesc {
  bool enabled = false;
  TextureHandle texture;
  Float4x4 viewProjection = kIdentity4x4;  // world -> projector clip space
  Rgba color{1, 1, 1, 1};
  float intensity = 0.6f;
};

// A camera's colour grading (the night look), applied to the world's picture but not to the UI:
// tint, then saturation, then contrast around mid grey, then brightness.
struct ColorGradingDesc {
  bool enabled = false;
  Rgba tint{1, 1, 1, 1};  // multiplies the colour
  float saturation = 1;   // 0 grey .. 1 as is .. 2 vivid
  float contrast = 1;
  float brightness = 0;   // added, -1..1
};

struct MaterialDesc {
  Rgba color{1, 1, 1, 1};
  bool vertexColors = false;      // multiply by the mesh's vertex colours
  bool lit = true;                // false: colour as is, no lights
  bool flatShading = false;       // facet normals instead of the mesh's (meshes without normals always)
  Rgba emissive{0, 0, 0, 1};      // rgb added after lighting
  TextureHandle texture;          // optional, sampled by the mesh's UVs
  bool transparent = false;       // blended, drawn after the opaque world without writing depth
  bool doubleSided = false;
  bool receiveProjection = true;  // the projector's texture lights it
  float specular = 0;             // 0..1 strength of the lights' highlights
  float glossiness = 0.5f;        // 0 broad dull sheen .. 1 tight sharp highlight
  float detail = 0;               // 0..1 strength of the procedural surface relief (plating, stone)
  float detailScale = 1;          // relief bumps per world unit
  bool castShadows = true;
};

struct MeshDraw {
  MeshHandle mesh;
  Float4x4 model = kIdentity4x4;  // local -> world
  MaterialDesc material;
};

// A camera-facing square, for particles.
struct BillboardDesc {
  Float3 position{};
  float size = 1;      // world units across
  float rotation = 0;  // degrees around the view axis
  Rgba color{1, 1, 1, 1};
  TextureHandle texture;  // none: a soft round puff
  bool additive = false;  // glows (fire, sparks) instead of covering (smoke)
};

// A line through points, drawn as a camera-facing ribbon.
struct LineStripDesc {
  std::vector<Float3> points;
  std::vector<Rgba> colors;  // per point; empty: `color` everywhere
  Rgba color{1, 1, 1, 1};
  float width = 0.1f;  // world units
  bool loop = false;
};

enum class UiTextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A pie-slice cut of a rectangle (cooldown dials): `amount` of a full turn from the `origin` edge.
struct RadialFill {
  enum class Origin { Bottom = 0, Right = 1, Top = 2, Left = 3 };
  bool enabled = false;
  float amount = 1;  // 0..1 of a full turn
  Origin origin = Origin::Bottom;
  bool clockwise = true;  // as seen on the screen
};

// One UI element in painter's order. Rect: a solid or textured rectangle (a horizontal or vertical
// fill is applied by giving the filled part as the rect and the matching part of the texture as
// `uv`; a radial fill by `radial`). Text: a string in the built-in font, laid out in `rect`.
struct UiDraw {
  enum class Kind { Rect, Text };
  Kind kind = Kind::Rect;
  PixelRect rect;
  Rgba color{1, 1, 1, 1};
  TextureHandle texture;                // Rect only; none: solid colour
  PixelRect uv{0, 0, 1, 1};             // Rect only: part of the texture, 0..1 with v down
  RadialFill radial;                    // Rect only
  std::string text;                     // Text only, UTF-8, '\n' breaks lines
  float fontSize = 24;                  // pixels
  UiTextAlign align = UiTextAlign::UpperLeft;
  bool bold = false;
  bool italic = false;                  // slanted face when the font package has one, else upright
  bool wrap = true;                     // break lines at spaces to fit the rect's width
  bool clip = false;                    // cut everything outside `clipRect`
  PixelRect clipRect;
};

struct RenderFrame {
  FrameCamera camera;
  SkyDesc sky;
  FogDesc fog;
  LightingDesc lighting;
  SeaDesc sea;
  ProjectorDesc projector;
  ColorGradingDesc grading;
  ShadowDesc shadows;
  GraphicsQuality quality = GraphicsQuality::Medium;
  std::vector<MeshDraw> meshes;
  std::vector<BillboardDesc> billboards;
  std::vector<LineStripDesc> lines;
  std::vector<UiDraw> ui;
  float time = 0;  // seconds, drives the sea's waves
};

inline SkyDesc SkyDesc::Night() {
  SkyDesc s;
  s.top = {0.01f, 0.02f, 0.06f, 1};
  s.horizon = {0.08f, 0.11f, 0.20f, 1};
  s.bottom = {0.02f, 0.03f, 0.06f, 1};
  s.sunDirection = {-0.4f, 0.5f, 0.6f};
  s.sunColor = {0.85f, 0.88f, 1.0f, 1};
  s.sunSize = 2;
  s.stars = 1;
  return s;
}

inline SkyDesc SkyDesc::Storm() {
  SkyDesc s;
  s.top = {0.20f, 0.22f, 0.25f, 1};
  s.horizon = {0.42f, 0.45f, 0.48f, 1};
  s.bottom = {0.16f, 0.18f, 0.20f, 1};
  s.sunSize = 0;
  return s;
}

}  // namespace engine
