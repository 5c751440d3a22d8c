#pragma once
// Finding, naming and reading the files under the assets folder. Names come from scene files and
// game code, so a name is only ever a plain relative path: it can never reach outside the folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/SizeLimits.h"

namespace engine::AssetFiles {

// A relative path with no "..", root, backslash or NUL (asset names: "ships/cruiser.png").
bool IsSafeName(const std::string& name);
// A name that becomes one data file's name (scenes, templates): letters, digits, ' ', '_', '-',
// '.', not starting with '.', at most 100 characters. No '/' at all.
bool IsSafeFileName(std::string_view name);

std::filesystem::path ScenePath(const std::string& name);     // assets/scenes/<name>.json
std::filesystem::path TemplatePath(const std::string& name);  // assets/prefabs/<name>.json
std::filesystem::path BuildListPath();                        // assets/scenes/build.json
// "assets/scenes/GamePlay.json" for files under the assets folder, else the path as given (error
// lines name files this way).
std::string Display(const std::filesystem::path& file);

// assets/<folder>/<name>, or none with an error line naming `what` and the name when the name
// could leave the folder.
std::optional<std::filesystem::path> PathFor(const std::string& what, const std::string& folder,
                                             const std::string& name);

// The whole file, or none when it cannot be read (no message: the asset registry names the
// missing asset). A file larger than `limit` is refused with an error line before it is read.
std::optional<std::string> ReadText(const std::filesystem::path& file,
                                    std::uintmax_t limit = SizeLimits::kSceneFileBytes);

}  // namespace engine::AssetFiles
