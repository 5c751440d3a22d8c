/*
 * Builds the path of an animation asset from its name and reads a file whole; both give none when
 * there is nothing to use.
 */
#include "engine/anim/AnimAssetFiles.h"

#include <fstream>
#include <sstream>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine::anim_files {

std::optional<std::filesystem::path> PathFor(const std::string& typeName, const std::string& name,
                                             const std::string& suffix) {
  // Names come from scene files and game code: keep them inside the assets folder.
  std::filesystem::path p(name);
  bool safe = !name.empty() && name.find('\\') == std::string::npos && name.find('\0') == std::string::npos &&
              !p.is_absolute() && !p.has_root_name() && !p.has_root_directory();
  // A ".." part is refused even where it would stay inside: "a/../b" fails, while "a..b" passes.
  for (const auto& part : p)
    if (part == "..") safe = false;
  if (!safe) {
    Log::Error(typeName + " \"" + name + "\": the name must be a plain path inside assets/anim");
    return std::nullopt;
  }
  return Assets::Root() / "anim" / (name + suffix);
}

std::optional<std::string> ReadText(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  // Binary mode keeps the bytes as stored; an empty file gives an empty string, not none.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace engine::anim_files
