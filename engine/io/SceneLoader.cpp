#include "engine/io/SceneLoader.h"

#include <algorithm>

#include "engine/core/AssetFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/ProgramCaches.h"
#include "engine/core/World.h"
#include "engine/io/JsonText.h"
#include "engine/io/LoadProblems.h"
#include "engine/io/SceneReader.h"

namespace engine {

bool SceneLoader::LoadScene(const std::string& name, Scene& scene) {
  if (!AssetFiles::IsSafeFileName(name)) {
    Log::Error("scene name \"" + name + "\" is not a file name (letters, digits, ' ', '_', '-', '.')");
    return false;
  }
  return LoadFile(AssetFiles::ScenePath(name), scene);
}

namespace {
// The caches of the program that made the current world, if it shares them.
SceneFileCache* SharedFiles() {
  ProgramCaches* caches = ProgramCaches::OfCurrentWorld();
  return caches ? &caches->Get<SceneFileCache>() : nullptr;
}
}  // namespace

std::unique_ptr<SceneLoader::PreparedFile> SceneLoader::PrepareText(std::string_view text, bool isTemplate,
                                                                     LoadProblems& problems,
                                                                     std::vector<SceneFileCache::TemplateUse>* uses) {
  auto out = std::make_unique<PreparedFile>();
  auto desc = std::make_shared<SceneDescription>();
  reading_.push_back({loading_.size(), {}});
  bool ok = ReadSceneText(text, *this, problems, *desc);
  if (uses) *uses = std::move(reading_.back().uses);
  reading_.pop_back();
  out->desc = std::move(desc);
  // Prepared even after reading problems, so that one pass lists everything wrong.
  ok = out->scene.Prepare(*out->desc, *this, problems) && ok;
  if (ok && isTemplate && out->desc->roots.size() != 1) {
    problems.Error("", "objects",
                   "a template holds exactly one root object, found " + std::to_string(out->desc->roots.size()));
    ok = false;
  }
  return ok ? std::move(out) : nullptr;
}

bool SceneLoader::PrepareAsRead(const SceneFileCache::File& read, LoadProblems& problems,
                                std::unique_ptr<PreparedFile>& out) {
  // Asked for again in the same order, the templates come into the template scene as the reader
  // would have brought them; one that reads differently now makes the old expansion wrong.
  for (const SceneFileCache::TemplateUse& use : read.uses) {
    std::string why;
    if (TemplateDescription(use.name, why) != use.desc.get()) return false;
  }
  out = std::make_unique<PreparedFile>();
  out->desc = read.desc;
  if (!out->scene.Prepare(*out->desc, *this, problems)) out.reset();
  return true;
}

std::unique_ptr<SceneLoader::PreparedFile> SceneLoader::PrepareForLoad(const std::filesystem::path& file,
                                                                        bool isTemplate) {
  const std::string shown = AssetFiles::Display(file);
  LoadProblems problems(shown);
  std::string text, error;
  std::unique_ptr<PreparedFile> out;
  if (!ReadTextFile(file, text, error)) {
    problems.Error("", "", error);
  } else {
    SceneFileCache* shared = watching_ ? nullptr : SharedFiles();
    const std::string key = file.string();
    const SceneFileCache::File* read = shared ? shared->Find(key, text) : nullptr;
    if (!read || !PrepareAsRead(*read, problems, out)) {
      std::vector<SceneFileCache::TemplateUse> uses;
      out = PrepareText(text, isTemplate, problems, &uses);
      if (out && shared && problems.lines().empty()) shared->Put(key, {std::move(text), out->desc, std::move(uses)});
    }
  }
  NoteProblems(problems);
  if (!watching_) return out;
  if (out) {
    lastGood_[shown] = std::move(text);
    playingLastGood_.erase(shown);
    return out;
  }
  auto good = lastGood_.find(shown);
  // The same text again would fail the same way (a template it uses has no good version).
  if (good == lastGood_.end() || good->second == text) return nullptr;
  LoadProblems again(shown);
  out = PrepareText(good->second, isTemplate, again);
  if (out) {
    Log::Warning(shown + ": the game plays the file's last good version until the problems above are fixed");
    playingLastGood_.insert(shown);
  }
  return out;
}

void SceneLoader::NoteProblems(const LoadProblems& problems) {
  if (problems.lines().empty()) fileProblems_.erase(problems.file());
  else fileProblems_[problems.file()] = problems.lines();
}

SceneLoader::FileStamp SceneLoader::StampOf(const std::filesystem::path& file) {
  FileStamp stamp;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return stamp;
  stamp.written = std::filesystem::last_write_time(file, ec);
  stamp.size = std::filesystem::file_size(file, ec);
  stamp.exists = !ec;
  return stamp;
}

void SceneLoader::ForgetChangedTemplates() {
  const bool changed = std::any_of(templateStamps_.begin(), templateStamps_.end(), [](const auto& entry) {
    return StampOf(AssetFiles::TemplatePath(entry.first)) != entry.second;
  });
  if (!changed) return;
  // Templates expand into each other, so one changed file can change any of them: all are read
  // again. The ones retired last time belong to a scene that is gone by now.
  for (Ref<GameObject>& old : retired_)
    if (old) Destroy(old.get());
  retired_.clear();
  for (auto& [name, entry] : templates_) retired_.push_back(entry.object);
  templates_.clear();
  failed_.clear();
  templateStamps_.clear();
}

bool SceneLoader::LoadFile(const std::filesystem::path& file, Scene& scene) {
  if (watching_ && loading_.empty()) ForgetChangedTemplates();
  std::unique_ptr<PreparedFile> prepared = PrepareForLoad(file, false);
  if (!prepared) return false;
  prepared->scene.Place(scene);
  return true;
}

bool SceneLoader::CheckFile(const std::filesystem::path& file) {
  PrepareForLoad(file, false);
  return fileProblems_.count(AssetFiles::Display(file)) == 0;
}

const SceneDescription* SceneLoader::TemplateDescription(const std::string& name, std::string& why) {
  if (!AssetFiles::IsSafeFileName(name)) {
    why = "bad template name \"" + name + "\" (letters, digits, ' ', '_', '-', '.')";
    return nullptr;
  }
  if (auto it = templates_.find(name); it != templates_.end()) {
    if (it->second.object) {
      NoteUse(name, it->second.desc);
      return it->second.desc.get();
    }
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
  // Stamped before reading: an edit made while the file is read shows at the next load.
  if (watching_) templateStamps_[name] = StampOf(file);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    why = "unknown template \"" + name + "\" (no " + AssetFiles::Display(file) + ")";
    failed_.insert(name);
    return nullptr;
  }

  loading_.push_back(name);
  std::unique_ptr<PreparedFile> prepared = PrepareForLoad(file, true);
  loading_.pop_back();
  if (!prepared) {
    failed_.insert(name);
    why = "template \"" + name + "\" did not load (see the errors above)";
    return nullptr;
  }
  std::vector<GameObject*> roots = prepared->scene.Place(*World::Current().templateScene());
  Loaded& entry = templates_[name];
  entry.desc = std::move(prepared->desc);
  entry.object = roots.front();
  NoteUse(name, entry.desc);
  return entry.desc.get();
}

void SceneLoader::NoteUse(const std::string& name, const std::shared_ptr<const SceneDescription>& desc) {
  // Only the reader's own requests: a template's preparation asking for others is part of that
  // template's load, which asking for it again repeats.
  if (!reading_.empty() && reading_.back().depth == loading_.size()) reading_.back().uses.push_back({name, desc});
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
