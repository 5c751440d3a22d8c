/*
 * Resolves texture names for the asset registry and builds textures from pixels or a generator.
 * LoadTexture tries the built-in caustics names first, then files. A file texture only records its
 * path, and a generated one holds its maker until the pixels are needed.
 */
#include "engine/render/Texture.h"

#include <vector>

#include "engine/procedural/Caustics.h"
#include "engine/core/AssetFiles.h"

namespace engine {
namespace {
constexpr int kCausticsFrames = 16;
constexpr int kCausticsSize = 128;  // pixels a side

std::shared_ptr<Asset> LoadTexture(const std::string& name) {
  // Nine characters of prefix plus two digits make 11. "caustics_07" gives frame 7, while
  // "caustics_16" is out of range and goes on to the file lookup.
  if (name.starts_with("caustics_") && name.size() == 11) {
    int index = (name[9] - '0') * 10 + (name[10] - '0');
    if (name[9] >= '0' && name[9] <= '9' && name[10] >= '0' && name[10] <= '9' && index < kCausticsFrames) {
      return Texture::FromGenerator(name, kCausticsSize, kCausticsSize, [index] {
        // The frames are made together (they tile in time), once, when a renderer first wants one.
        static const std::vector<ImageData> frames = MakeCausticsFrames(kCausticsSize, kCausticsFrames);
        return frames[static_cast<size_t>(index)];
      });
    }
  }
  auto base = AssetFiles::PathFor("Texture", "textures", name);
  if (!base) return nullptr;
  std::error_code ec;
  std::vector<std::filesystem::path> candidates = {*base};
  // The bare name stays the first candidate, and the extensions follow in this order, so a .png
  // wins over a .jpg.
  if (!base->has_extension())
    for (const char* ext : {".png", ".jpg", ".tga"}) candidates.push_back(base->string() + ext);
  for (const auto& file : candidates)
    if (std::filesystem::is_regular_file(file, ec)) {
      auto t = std::make_shared<Texture>();
      t->file = file;
      return t;
    }
  return nullptr;  // reported by the asset registry, naming the texture
}

// Registers the loader during static initialisation, as a side effect of setting this constant.
[[maybe_unused]] const bool registered = [] {
  Assets::RegisterLoader(Texture::AssetTypeName(), &LoadTexture);
  return true;
}();
}  // namespace

std::shared_ptr<Texture> Texture::FromPixels(std::string name, ImageData pixels) {
  auto t = std::make_shared<Texture>();
  t->name = std::move(name);
  t->SetPixels(std::move(pixels));
  return t;
}

std::shared_ptr<Texture> Texture::FromGenerator(std::string name, int width, int height, std::function<ImageData()> make) {
  auto t = std::make_shared<Texture>();
  t->name = std::move(name);
  // The size is known before any pixels exist, so the generator must return an image of this size.
  t->width_ = width;
  t->height_ = height;
  t->pixels_.SetMaker(std::move(make));
  return t;
}

void Texture::SetPixels(ImageData pixels) {
  width_ = pixels.width;
  height_ = pixels.height;
  pixels_.Set(std::move(pixels));
  // Textures start at version 1, so the first SetPixels makes it 2.
  ++version_;
}

}  // namespace engine
