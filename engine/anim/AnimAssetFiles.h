#pragma once
// Finding and reading the animation module's files under assets/anim/ (internal to naval_anim).
#include <filesystem>
#include <optional>
#include <string>

namespace engine::anim_files {

// assets/anim/<name><suffix>, or none with an error line when the name could leave the folder.
std::optional<std::filesystem::path> PathFor(const std::string& typeName, const std::string& name,
                                             const std::string& suffix);
// The whole file, or none when it does not exist (no message: the asset registry reports that).
std::optional<std::string> ReadText(const std::filesystem::path& file);

}  // namespace engine::anim_files
