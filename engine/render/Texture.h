#pragma once
// A picture for materials, projectors and skies.
//
// Loaded by name from assets/textures/<name> (with ".png", ".jpg" or ".tga" tried when the name has no
// extension); headless the file is only located, the desktop decodes it. The names "caustics_00" to
// "caustics_15" are built in: the sea-floor caustics frames of engine/procedural/Caustics.h, made in code.
// Neither: one error line naming the texture, and the caller gets none.
//
// Backend: pixels when set (made in code), else the file at `file`. `version` changes whenever pixels
// are replaced, so a renderer knows to upload again.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/procedural/ImageData.h"

namespace engine {

class Texture : public Asset {
 public:
  static const char* AssetTypeName() { return "Texture"; }
  static std::shared_ptr<Texture> FromPixels(std::string name, ImageData pixels);

  std::filesystem::path file;  // empty for textures made in code
  int width() const { return pixels_ ? pixels_->width : 0; }
  int height() const { return pixels_ ? pixels_->height : 0; }
  const std::shared_ptr<const ImageData>& pixels() const { return pixels_; }
  void SetPixels(ImageData pixels);
  std::uint64_t version() const { return version_; }

 private:
  std::shared_ptr<const ImageData> pixels_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
