#pragma once
// Desktop backend: the forward renderer on OpenGL 3.3 core (entry points through libepoxy).
// Covers: sky gradient with sun and stars, fog (linear, exponential, exponential squared), ambient +
// 2 directional + 8 spot/point lights per pixel, lit/unlit/vertex-coloured/textured/emissive meshes
// (opaque, then transparent back to front), the animated low-poly sea, one projected texture,
// billboards (alpha and additive), line ribbons, a camera's colour grading, and UI rectangles
// (textured, clipped, radial fills) and text in pixels on top.
// Lacks: shadows, normal maps, screen-space effects, skinned meshes, multisampling, more lights than
// the counts above (extra ones are ignored).
//
// Needs the OpenGL context current on the calling thread for its whole life (DesktopWindow makes one).
#include <memory>
#include <string>
#include <string_view>

#include "engine/desktop/FontAtlas.h"
#include "engine/desktop/RenderFrame.h"
#include "engine/procedural/ImageData.h"
#include "engine/procedural/MeshData.h"
#include "engine/procedural/Primitives.h"

namespace engine {

struct TextureOptions {
  bool linear = true;   // smooth filtering; false: nearest texel (pixel art, test patterns)
  bool repeat = true;   // wrap around; false: clamp to the edge
  bool mipmaps = true;
};

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
};

class GlRenderer {
 public:
  // Compiles the programs and loads the UI font from `fontDirectory` (DejaVuSans.ttf and
  // DejaVuSans-Bold.ttf, and the oblique faces when present). Returns none with the reason in
  // `error` when the GL setup fails; a missing font is not fatal: one error line is logged and text
  // is skipped (a missing bold or oblique face falls back to the regular one).
  static std::unique_ptr<GlRenderer> Create(const std::string& fontDirectory, std::string* error);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Uploads a mesh. Invalid data (see MeshData::IsValid) gives an error line and a none handle.
  MeshHandle CreateMesh(const MeshData& data, std::string_view name = "mesh");
  // Replaces a mesh's data in place (run-time meshes rebuilt every frame). False for a dead handle
  // or invalid data.
  bool UpdateMesh(MeshHandle mesh, const MeshData& data);
  void DestroyMesh(MeshHandle mesh);
  bool IsAlive(MeshHandle mesh) const;
  // The renderer's own copy of a built-in shape; never destroy it.
  MeshHandle Primitive(PrimitiveShape shape) const;

  TextureHandle CreateTexture(const ImageData& image, const TextureOptions& options = {}, std::string_view name = "texture");
  bool UpdateTexture(TextureHandle texture, const ImageData& image);
  void DestroyTexture(TextureHandle texture);
  bool IsAlive(TextureHandle texture) const;

  // The same measure the UI text is laid out with (pixels); zero when no font is loaded.
  TextSize MeasureText(std::string_view utf8, float fontSize, bool bold = false, float wrapWidth = 0, bool italic = false) const;
  bool HasFont() const;

  // Draws the frame into the bound framebuffer of width x height pixels.
  void Render(const RenderFrame& frame, int width, int height);
  const RenderStats& LastStats() const;
  // Blocks until the GPU has finished every command given so far (timing, read-back).
  void Finish();

 private:
  struct Impl;
  explicit GlRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
