#pragma once
// Named resources loaded from the assets folder (clips, textures, animator controllers, materials)
// by loaders the engine modules register per asset type. Loaded assets are cached by name in the
// current World (without a world nothing is cached); the folder and the loaders serve every world.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Asset {
 public:
  virtual ~Asset() = default;
  std::string name;
};

class Assets {
 public:
  // The folder that holds scenes/, prefabs/, audio/ ... (NAVAL_ASSETS_DIR, else ./assets).
  static std::filesystem::path Root();
  static void SetRoot(std::filesystem::path root);

  using Loader = std::function<std::shared_ptr<Asset>(const std::string& name)>;
  static void RegisterLoader(std::string typeName, Loader loader);
  // A loader that tells a damaged file from a missing one: on failure it leaves the reason in `why`
  // (empty: not found), which becomes the one error line about the asset.
  using CheckedLoader = std::function<std::shared_ptr<Asset>(const std::string& name, std::string& why)>;
  static void RegisterCheckedLoader(std::string typeName, CheckedLoader loader);
  // The asset `name` of type `typeName`; null with an error line naming both when it is missing.
  static std::shared_ptr<Asset> Load(std::string_view typeName, const std::string& name);
  // As Load, but without the error line: null with the reason in `why`. For readers that report the
  // problem together with its place in a file.
  static std::shared_ptr<Asset> TryLoad(std::string_view typeName, const std::string& name, std::string& why);
  template <class T>
  static std::shared_ptr<T> Load(const std::string& name) {
    return std::static_pointer_cast<T>(Load(T::AssetTypeName(), name));
  }
  // Puts an asset made in code under a name (synthesised clips, procedural meshes).
  static void Put(std::string_view typeName, std::shared_ptr<Asset> asset);
  static void ClearCache();
};

}  // namespace engine
