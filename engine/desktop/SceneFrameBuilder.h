#pragma once
// Desktop front end: turns the world's rendering models into the renderer's frames, one per enabled
// camera in depth order: the camera's matrices, viewport, clear flags, culling mask and colour
// grading; the scene's fog, ambient light and day or night sky; every enabled light; the mesh
// renderers with their first material; particle systems as billboards; line renderers; the first
// projector with a picture; the sea.
//
// The sea: a mesh renderer whose first material uses the shader "Sea" is not drawn as its mesh; the
// animated sea is drawn at its object's height instead, in the material's colour, mirroring the sky
// and carrying the foam of every WakeEmitter (nearest the camera first). Its material's floats
// "_WaveHeight", "_WaveLength" (world units) and "_WaveSpeed" (1 natural) shape the waves.
//
// The sky: the skybox material's "_Night" (1: the night sky) or "_Storm" (1: a grey overcast).
// Surfaces: a material's floats "_Specular" (or "_Metallic", as models carry it), "_Glossiness",
// "_DetailStrength" and "_DetailScale" give highlights and relief. The first directional light casts
// shadows over the ground the camera looks at.
//
// Meshes and textures are uploaded once and again only when their version changes; those nobody
// holds any more are freed.
// Lacks: per-part materials (the first material draws the whole mesh), light culling masks, the
// projector's ignored layers, several projectors.
#include <map>
#include <memory>
#include <vector>

#include "engine/desktop/DesktopTextureCache.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/RenderFrame.h"

namespace engine {

class Mesh;
class Texture;

class SceneFrameBuilder {
 public:
  SceneFrameBuilder(GlRenderer& renderer, DesktopTextureCache& textures) : renderer_(renderer), textures_(textures) {}
  ~SceneFrameBuilder();
  SceneFrameBuilder(const SceneFrameBuilder&) = delete;
  SceneFrameBuilder& operator=(const SceneFrameBuilder&) = delete;

  // The current world's cameras for a window of width x height pixels; none when no camera is on.
  std::vector<RenderFrame> Build(int width, int height);
  // Shadows, sea detail, foam and surface relief of every frame built (medium unless set).
  void SetQuality(GraphicsQuality quality) { quality_ = quality; }
  GraphicsQuality quality() const { return quality_; }
  // Frees uploads of meshes and textures nobody holds any more.
  void Collect();

 private:
  struct MeshEntry {
    std::weak_ptr<const Mesh> source;
    MeshHandle handle;
    std::uint64_t version = 0;
  };
  struct TextureEntry {
    std::weak_ptr<const Texture> source;
    TextureHandle handle;
    std::uint64_t version = 0;
  };
  MeshHandle Upload(const std::shared_ptr<Mesh>& mesh);
  TextureHandle Upload(const std::shared_ptr<Texture>& texture);

  GlRenderer& renderer_;
  DesktopTextureCache& textures_;
  GraphicsQuality quality_ = GraphicsQuality::Medium;
  std::map<const Mesh*, MeshEntry> meshes_;
  std::map<const Texture*, TextureEntry> textureUploads_;
};

}  // namespace engine
