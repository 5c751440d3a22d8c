/*
 * Builds paths under the assets folder and reads text files with a size limit. Names are judged by
 * their spelling alone, without looking at the disk. PathFor makes that check itself, while the
 * scene and template paths join the name as given, so their callers must have checked it.
 */
#include "engine/core/AssetFiles.h"

#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine {

bool AssetFiles::IsSafeName(const std::string& name) {
  if (name.empty() || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
  std::filesystem::path p(name);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  // Whole path parts are compared, so "a..b" passes, while "x/../y" is refused even though it
  // would stay inside the folder.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

bool AssetFiles::IsSafeFileName(std::string_view name) {
  // Refusing a leading dot also rules out "." and "..".
  if (name.empty() || name.size() > 100 || name.front() == '.') return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
              c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::filesystem::path AssetFiles::ScenePath(const std::string& name) {
  return Assets::Root() / "scenes" / (name + ".json");
}
std::filesystem::path AssetFiles::TemplatePath(const std::string& name) {
  return Assets::Root() / "prefabs" / (name + ".json");
}
std::filesystem::path AssetFiles::BuildListPath() { return Assets::Root() / "scenes" / "build.json"; }

std::string AssetFiles::Display(const std::filesystem::path& file) {
  std::filesystem::path root = Assets::Root().lexically_normal();
  std::filesystem::path rel = file.lexically_normal().lexically_relative(root);
  // An empty result means the two paths have no relation, for example one absolute and one
  // relative; a leading ".." means the file lies outside the folder.
  if (rel.empty() || *rel.begin() == "..") return file.string();
  // The folder appears as "assets" whatever it is really called on disk.
  return (std::filesystem::path("assets") / rel).generic_string();
}

std::optional<std::filesystem::path> AssetFiles::PathFor(const std::string& what, const std::string& folder,
                                                         const std::string& name) {
  if (!IsSafeName(name)) {
    Log::Error(what + " \"" + name + "\": the name must be a plain path inside assets/" + folder);
    return std::nullopt;
  }
  return Assets::Root() / folder / name;
}

std::optional<std::string> AssetFiles::ReadText(const std::filesystem::path& file, std::uintmax_t limit) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  // Opened at its end, so the position at once tells the size.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = static_cast<std::streamoff>(in.tellg());
  if (size < 0) return std::nullopt;
  // Measured on the open file, so one that grew since it was named is refused too.
  if (auto problem = SizeLimits::SizeProblem(static_cast<std::uintmax_t>(size), limit)) {
    Log::Error(Display(file) + ": " + *problem + "; not read");
    return std::nullopt;
  }
  std::string text(static_cast<size_t>(size), '\0');
  in.seekg(0);
  // A file that shrank after it was measured gives none, not a text padded with NULs. An empty
  // file gives an empty text, which differs from none.
  if (!in.read(text.data(), size)) return std::nullopt;
  return text;
}

}  // namespace engine
