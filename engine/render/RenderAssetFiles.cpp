/*
 * Turns asset names into paths under the assets root and reads whole files as text. PathFor lets a
 * name through only after IsSafeName accepts it.
 */
#include "engine/render/RenderAssetFiles.h"

#include <fstream>
#include <sstream>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine::render_files {

bool IsSafeName(const std::string& name) {
  std::filesystem::path p(name);
  // An embedded null is refused because system calls would end the path there.
  bool safe = !name.empty() && name.find('\\') == std::string::npos && name.find('\0') == std::string::npos &&
              !p.is_absolute() && !p.has_root_name() && !p.has_root_directory();
  // Compares whole path parts: "a/../b" is refused, while "a..b" passes.
  for (const auto& part : p)
    if (part == "..") safe = false;
  return safe;
}

std::optional<std::filesystem::path> PathFor(const std::string& what, const std::string& folder, const std::string& name) {
  if (!IsSafeName(name)) {
    Log::Error(what + " \"" + name + "\": the name must be a plain path inside assets/" + folder);
    return std::nullopt;
  }
  return Assets::Root() / folder / name;
}

std::optional<std::string> ReadText(const std::filesystem::path& file) {
  std::error_code ec;
  // The error code overload reports a failed lookup as false instead of throwing.
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace engine::render_files
