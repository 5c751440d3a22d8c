#pragma once
// Finding the rendering module's files under the assets folder (internal to naval_render).
#include <filesystem>
#include <optional>
#include <string>

namespace engine::render_files {

// A relative path with no "..", root or backslash: it cannot leave the folder it is joined to.
bool IsSafeName(const std::string& name);

// assets/<folder>/<name>, or none with an error line (naming `what` and the name) when the name could
// leave the folder: names come from scene files and game code.
std::optional<std::filesystem::path> PathFor(const std::string& what, const std::string& folder, const std::string& name);
std::optional<std::string> ReadText(const std::filesystem::path& file);

}  // namespace engine::render_files
