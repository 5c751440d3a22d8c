/*
 * Keeps one renderer texture per picture, looked up by file path or by the address of a run-time
 * picture. Both routes record the size by texture index for Size. File textures stay until the
 * cache is destroyed, whereas Collect frees run-time ones whose picture is gone. The renderer must
 * outlive the cache.
 */
#include "engine/desktop/DesktopTextureCache.h"

#include "engine/core/Log.h"
#include "engine/desktop/ImageFile.h"

namespace engine {

DesktopTextureCache::~DesktopTextureCache() {
  for (auto& [name, t] : files_) renderer_.DestroyTexture(t);
  for (auto& [key, e] : pixels_) renderer_.DestroyTexture(e.texture);
}

TextureHandle DesktopTextureCache::Named(const std::filesystem::path& folder, const std::string& name, const char* what) {
  const std::string key = (folder / name).string();
  if (const auto it = files_.find(key); it != files_.end()) return it->second;
  // The empty slot is stored before anything can fail, so a bad name is reported once and later
  // calls return the none handle without touching the disk.
  TextureHandle& slot = files_[key];
  // Names come from scene data: keep them inside their folder.
  const std::filesystem::path relative(name);
  if (name.empty() || relative.is_absolute() || name.find("..") != std::string::npos) {
    Log::Error(std::string(what) + " '" + name + "': not a picture name inside " + folder.string());
    return slot;
  }
  std::filesystem::path file = folder / relative;
  if (!relative.has_extension()) {
    for (const char* ext : {".png", ".jpg", ".tga"}) {
      std::error_code ec;
      // The first match wins, so a .png is preferred over a .jpg of the same name. With no match
      // the bare name goes to the loader, which reports the failure.
      if (std::filesystem::exists(folder / (name + ext), ec)) {
        file = folder / (name + ext);
        break;
      }
    }
  }
  ImageData image;
  std::string error;
  if (!LoadImageFile(file, image, error)) {
    Log::Error(std::string(what) + " '" + name + "' is drawn as a plain colour: " + error);
    return slot;
  }
  slot = renderer_.CreateTexture(image, {}, name);
  sizes_[slot.index] = {image.width, image.height};
  return slot;
}

TextureHandle DesktopTextureCache::Pixels(const std::shared_ptr<const ImageData>& pixels) {
  if (!pixels || !pixels->IsValid()) return {};
  // The address alone is not proof of identity, so the weak pointer beside it tells whether the
  // same object still lives there. Pixels changed in place are not uploaded again.
  PixelEntry& e = pixels_[pixels.get()];
  // Same address but the old picture is gone: a new picture took its place.
  if (e.texture.IsNone() || e.source.expired() || e.source.lock() != pixels) {
    renderer_.DestroyTexture(e.texture);
    e.source = pixels;
    e.texture = renderer_.CreateTexture(*pixels, {true, false, true}, "run-time picture");
    sizes_[e.texture.index] = {pixels->width, pixels->height};
  }
  return e.texture;
}

std::pair<int, int> DesktopTextureCache::Size(TextureHandle texture) const {
  // Entries in sizes_ outlive their textures, so a stale handle is turned away before the lookup.
  if (!renderer_.IsAlive(texture)) return {0, 0};
  const auto it = sizes_.find(texture.index);
  return it == sizes_.end() ? std::pair<int, int>{0, 0} : it->second;
}

void DesktopTextureCache::Collect() {
  for (auto it = pixels_.begin(); it != pixels_.end();) {
    if (it->second.source.expired()) {
      renderer_.DestroyTexture(it->second.texture);
      it = pixels_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
