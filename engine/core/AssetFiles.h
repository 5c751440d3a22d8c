#pragma once
// Finding and reading the files behind named assets. Names come from scene files and game code,
// so a name is only ever a plain relative path: it can never reach outside the assets folder.
#include <filesystem>
#include <optional>
#include <string>

namespace engine::AssetFiles {

// A relative path with no "..", root, backslash or NUL.
bool IsSafeName(const std::string& name);

// assets/<folder>/<name>, or none with an error line naming `what` and the name when the name
// could leave the folder.
std::optional<std::filesystem::path> PathFor(const std::string& what, const std::string& folder,
                                             const std::string& name);

// The whole file, or none when it cannot be read (no message: the asset registry names the
// missing asset).
std::optional<std::string> ReadText(const std::filesystem::path& file);

}  // namespace engine::AssetFiles
