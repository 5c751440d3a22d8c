/*
 * Turns the build list file into checked entries and registers them as scenes. ReadBuildList gives
 * up early when the file as a whole cannot be used; after that it judges entries one at a time,
 * and a bad one is reported and skipped. RegisterBuildList passes the surviving entries on with a
 * callback that loads the scene file later.
 */
#include "engine/io/BuildList.h"

#include <set>

#include "engine/core/AssetFiles.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/JsonText.h"
#include "engine/io/JsonTree.h"
#include "engine/io/LoadProblems.h"
#include "engine/io/SceneLoader.h"

namespace engine {

bool ReadBuildList(const std::filesystem::path& file, std::vector<BuildListEntry>& out) {
  LoadProblems problems(AssetFiles::Display(file));
  std::string text, error;
  JsonTree tree;
  if (!ReadTextFile(file, text, error)) {
    problems.Error("", "", error);
    return false;
  }
  if (!tree.Parse(std::move(text), error)) {
    problems.Error("", "", "not valid JSON: " + error);
    return false;
  }
  // An empty Value stands for "absent" and has no tree behind it, so the code below tests it
  // before asking for its kind.
  const JsonTree::Value scenes = tree.root().is_object() ? tree.root().Find("scenes") : JsonTree::Value();
  if (!scenes || !scenes.is_array()) {
    problems.Error("", "", "expected {\"scenes\": [{\"name\": ..., \"index\": ...}, ...]}");
    return false;
  }
  std::set<std::string> names;
  std::set<int> indices;
  for (size_t i = 0; i < scenes.size(); ++i) {
    const JsonTree::Value e = scenes[i];
    const std::string where = "scenes[" + std::to_string(i) + "]";
    const JsonTree::Value name = e.is_object() ? e.Find("name") : JsonTree::Value();
    const JsonTree::Value indexValue = e.is_object() ? e.Find("index") : JsonTree::Value();
    // An index written as 1.0 parses as a float and is refused here.
    if (!name || !name.is_string() || !indexValue || !indexValue.is_number_integer()) {
      problems.Error(where, "", "expected {\"name\": \"SceneName\", \"index\": 0}");
      continue;
    }
    BuildListEntry entry{std::string(name.str()), 0};
    const int64_t index = indexValue.integer();
    if (!AssetFiles::IsSafeFileName(entry.name)) {
      problems.Error(where, "name", "\"" + entry.name + "\" is not a file name (letters, digits, ' ', '_', '-', '.')");
      continue;
    }
    // The range is checked on the 64-bit value, because narrowing first could turn 4294967296 into
    // a valid-looking 0.
    if (index < 0 || index > 1000) {
      problems.Error(where, "index", "build index " + std::to_string(index) + " is out of range (0..1000)");
      continue;
    }
    entry.index = static_cast<int>(index);
    // The name stays taken even if this entry is dropped further down.
    if (!names.insert(entry.name).second) {
      problems.Error(where, "name", "scene \"" + entry.name + "\" is listed twice");
      continue;
    }
    if (!indices.insert(entry.index).second) {
      problems.Error(where, "index", "build index " + std::to_string(entry.index) + " is used twice");
      continue;
    }
    // With an error code, a failed file query counts as "no file" instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(AssetFiles::ScenePath(entry.name), ec)) {
      problems.Error(where, "name", "no file " + AssetFiles::Display(AssetFiles::ScenePath(entry.name)));
      continue;
    }
    out.push_back(std::move(entry));
  }
  return problems.errors() == 0;
}

bool RegisterBuildList() {
  std::vector<BuildListEntry> entries;
  bool ok = ReadBuildList(AssetFiles::BuildListPath(), entries);
  // Good entries are registered even when others failed and the result is false.
  for (const BuildListEntry& e : entries) {
    // The name is copied into the callback because entries is gone once this function returns.
    SceneManager::Register(e.name, e.index, [name = e.name](Scene& scene) {
      return World::Current().GetSystem<SceneLoader>().LoadScene(name, scene);
    });
  }
  return ok;
}

}  // namespace engine
