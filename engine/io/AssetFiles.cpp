/*
 * Builds the paths of data files under the assets root and turns a path back into the short form
 * messages show. The path builders join the name exactly as given, so the name check has to come
 * before them.
 */
#include "engine/io/AssetFiles.h"

#include "engine/core/Assets.h"

namespace engine::AssetFiles {

bool IsSafeName(std::string_view name) {
  if (name.empty() || name.size() > 100 || name.front() == '.') return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
              c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::filesystem::path ScenePath(const std::string& name) { return Assets::Root() / "scenes" / (name + ".json"); }
std::filesystem::path TemplatePath(const std::string& name) { return Assets::Root() / "prefabs" / (name + ".json"); }
std::filesystem::path BuildListPath() { return Assets::Root() / "scenes" / "build.json"; }

std::string Display(const std::filesystem::path& file) {
  // Both paths are normalised first, so "./" or "x/../" parts cannot spoil the comparison.
  std::filesystem::path root = Assets::Root().lexically_normal();
  std::filesystem::path rel = file.lexically_normal().lexically_relative(root);
  // An empty result or a leading ".." means the file lies outside the root.
  if (rel.empty() || *rel.begin() == "..") return file.string();
  return (std::filesystem::path("assets") / rel).generic_string();
}

}  // namespace engine::AssetFiles
