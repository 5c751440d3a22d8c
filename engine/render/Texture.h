#pragma once
// A picture for materials, projectors and skies.
//
// Loaded by name from assets/textures/<name> (with ".png", ".jpg" or ".tga" tried when the name has no
// extension); headless the file is only located, the desktop decodes it. The names "caustics_00" to
// "caustics_15" are built in: the sea-floor caustics frames of engine/procedural/Caustics.h, made in code.
// Neither: one error line naming the texture, and the caller gets none.
//
// Pictures made in code may be made only when first asked for (pixels()): a headless game, which
// never draws, never makes them.
//
// Backend: pixels when set (made in code), else the file at `file`. `version` changes whenever pixels
// are replaced, so a renderer knows to upload again.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/MadeOnFirstUse.h"
#include "engine/procedural/ImageData.h"

namespace engine {

class Texture : public Asset {
 public:
  static const char* AssetTypeName() { return "Texture"; }
  static std::shared_ptr<Texture> FromPixels(std::string name, ImageData pixels);
  // A picture of the given size that `make` draws when its pixels are first asked for.
  static std::shared_ptr<Texture> FromGenerator(std::string name, int width, int height, std::function<ImageData()> make);

  std::filesystem::path file;  // empty for textures made in code
  int width() const { return width_; }
  int height() const { return height_; }
  const std::shared_ptr<const ImageData>& pixels() const { return pixels_.Get(); }
  void SetPixels(ImageData pixels);
  std::uint64_t version() const { return version_; }

 private:
  int width_ = 0;
  int height_ = 0;
  MadeOnFirstUse<ImageData> pixels_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
