#include "engine/io/SceneLoader.h"

#include <algorithm>

#include "engine/core/AssetFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/LoadProblems.h"
#include "engine/io/PreparedScene.h"
#include "engine/io/SceneReader.h"

namespace engine {

bool SceneLoader::LoadScene(const std::string& name, Scene& scene) {
  if (!AssetFiles::IsSafeFileName(name)) {
    Log::Error("scene name \"" + name + "\" is not a file name (letters, digits, ' ', '_', '-', '.')");
    return false;
  }
  return LoadFile(AssetFiles::ScenePath(name), scene);
}

bool SceneLoader::Prepare(const std::filesystem::path& file, LoadProblems& problems, SceneDescription& desc,
                          PreparedScene& prepared) {
  bool ok = ReadSceneFile(file, *this, problems, desc);
  // Prepared even after reading problems, so that one pass lists everything wrong.
  return prepared.Prepare(desc, *this, problems) && ok;
}

bool SceneLoader::LoadFile(const std::filesystem::path& file, Scene& scene) {
  LoadProblems problems(AssetFiles::Display(file));
  SceneDescription desc;
  PreparedScene prepared;
  if (!Prepare(file, problems, desc, prepared)) return false;
  prepared.Place(scene);
  return true;
}

bool SceneLoader::CheckFile(const std::filesystem::path& file) {
  LoadProblems problems(AssetFiles::Display(file));
  SceneDescription desc;
  PreparedScene prepared;
  return Prepare(file, problems, desc, prepared) && problems.missingAssets() == 0;
}

const SceneDescription* SceneLoader::TemplateDescription(const std::string& name, std::string& why) {
  if (!AssetFiles::IsSafeFileName(name)) {
    why = "bad template name \"" + name + "\" (letters, digits, ' ', '_', '-', '.')";
    return nullptr;
  }
  if (auto it = templates_.find(name); it != templates_.end()) {
    if (it->second.object) return it->second.desc.get();
    templates_.erase(it);  // its object was destroyed: read it again
  }
  if (failed_.count(name)) {
    why = "template \"" + name + "\" did not load (see the errors above)";
    return nullptr;
  }
  if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) {
    why = "cyclic template: ";
    auto from = std::find(loading_.begin(), loading_.end(), name);
    for (auto it = from; it != loading_.end(); ++it) why += *it + " -> ";
    why += name;
    return nullptr;
  }
  const std::filesystem::path file = AssetFiles::TemplatePath(name);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    why = "unknown template \"" + name + "\" (no " + AssetFiles::Display(file) + ")";
    failed_.insert(name);
    return nullptr;
  }

  loading_.push_back(name);
  LoadProblems problems(AssetFiles::Display(file));
  auto desc = std::make_unique<SceneDescription>();
  PreparedScene prepared;
  bool ok = Prepare(file, problems, *desc, prepared);
  if (ok && desc->roots.size() != 1) {
    problems.Error("", "objects",
                   "a template holds exactly one root object, found " + std::to_string(desc->roots.size()));
    ok = false;
  }
  loading_.pop_back();
  if (!ok) {
    failed_.insert(name);
    why = "template \"" + name + "\" did not load (see the errors above)";
    return nullptr;
  }
  std::vector<GameObject*> roots = prepared.Place(*World::Current().templateScene());
  Loaded& entry = templates_[name];
  entry.desc = std::move(desc);
  entry.object = roots.front();
  return entry.desc.get();
}

GameObject* SceneLoader::TemplateObject(const std::string& name, std::string& why) {
  if (!TemplateDescription(name, why)) return nullptr;
  return templates_.find(name)->second.object.get();
}

GameObject* SceneLoader::Template(const std::string& name) {
  std::string why;
  GameObject* go = TemplateObject(name, why);
  if (!go) Log::Error(why);
  return go;
}

std::string SceneLoader::TemplateName(const GameObject* go) const {
  if (!go) return {};
  for (const auto& [name, entry] : templates_)
    if (entry.object.get() == go) return name;
  return {};
}

}  // namespace engine
