#pragma once
// Where the data files live under the assets folder, and how error lines name them.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::AssetFiles {

// Names that become file names: letters, digits, ' ', '_', '-', '.', not starting with '.', at
// most 100 characters. Anything else (a '/' or "..") could point outside the assets folder.
bool IsSafeName(std::string_view name);
std::filesystem::path ScenePath(const std::string& name);     // assets/scenes/<name>.json
std::filesystem::path TemplatePath(const std::string& name);  // assets/prefabs/<name>.json
std::filesystem::path BuildListPath();                        // assets/scenes/build.json
// "assets/scenes/GamePlay.json" for files under the assets folder, else the path as given.
std::string Display(const std::filesystem::path& file);

}  // namespace engine::AssetFiles
