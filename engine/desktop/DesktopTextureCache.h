#pragma once
// Desktop front end: the renderer's textures for the pictures the models name or hold: files found by
// name under an asset folder, and pixels made at run time (uploaded again when the picture object is
// replaced, freed once nobody holds it). A picture that cannot be found or read gives one error line
// naming it and draws as a plain colour.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/desktop/GlRenderer.h"
#include "engine/procedural/ImageData.h"

namespace engine {

class DesktopTextureCache {
 public:
  explicit DesktopTextureCache(GlRenderer& renderer) : renderer_(renderer) {}
  ~DesktopTextureCache();
  DesktopTextureCache(const DesktopTextureCache&) = delete;
  DesktopTextureCache& operator=(const DesktopTextureCache&) = delete;

  // `name` in `folder`, trying ".png", ".jpg", ".tga" when it has no extension. `what` says who
  // asked, for the error line ("sprite", "texture").
  TextureHandle Named(const std::filesystem::path& folder, const std::string& name, const char* what);
  TextureHandle Pixels(const std::shared_ptr<const ImageData>& pixels);
  // Picture size in pixels of a handle this cache made ({0, 0} for none).
  std::pair<int, int> Size(TextureHandle texture) const;
  // Frees textures of run-time pictures nobody holds any more.
  void Collect();

 private:
  struct PixelEntry {
    std::weak_ptr<const ImageData> source;
    TextureHandle texture;
  };
  GlRenderer& renderer_;
  std::map<std::string, TextureHandle> files_;  // none for names that failed (reported once)
  std::map<const ImageData*, PixelEntry> pixels_;
  std::map<std::uint32_t, std::pair<int, int>> sizes_;  // by texture slot
};

}  // namespace engine
