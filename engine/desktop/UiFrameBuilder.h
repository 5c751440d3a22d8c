#pragma once
// Desktop front end: turns the world's UI (UILayout::Collect, back to front) into the renderer's UI
// draws: images with their sprites and horizontal, vertical or radial fills, texts in the built-in
// font sized by the canvas scale (best fit measured with the renderer's font), raw images from files
// or run-time pixels. Sprites are looked up under assets/ui/, raw-image textures under
// assets/textures/.
// Lacks: custom fonts (every text uses the built-in DejaVu faces), sliced sprites, masks.
#include <vector>

#include "engine/desktop/DesktopTextureCache.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/RenderFrame.h"

namespace engine {

class UiFrameBuilder {
 public:
  UiFrameBuilder(GlRenderer& renderer, DesktopTextureCache& textures) : renderer_(renderer), textures_(textures) {}
  // Appends the current world's UI for a window `windowHeight` pixels high.
  void Build(std::vector<UiDraw>& out, int windowHeight);

 private:
  GlRenderer& renderer_;
  DesktopTextureCache& textures_;
};

}  // namespace engine
