#include "engine/io/SceneFileWatch.h"

#include <algorithm>
#include <set>

#include "engine/core/AssetFiles.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/io/SceneLoader.h"

namespace engine {
namespace {
// The scene and template files of one folder, in name order (the build list is no scene).
std::vector<std::filesystem::path> DataFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    std::error_code kind;
    if (e.is_regular_file(kind) && e.path().extension() == ".json" && e.path().filename() != "build.json")
      out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

std::map<std::string, SceneFileWatch::Stamp> SceneFileWatch::Look() {
  std::map<std::string, Stamp> stamps;
  for (const char* folder : {"scenes", "prefabs"})
    for (const auto& file : DataFiles(Assets::Root() / folder)) {
      std::error_code ec;
      Stamp stamp;
      stamp.written = std::filesystem::last_write_time(file, ec);
      stamp.size = std::filesystem::file_size(file, ec);
      stamps[file.string()] = stamp;  // a file gone between listing and looking reads as changed
    }
  return stamps;
}

bool SceneFileWatch::Poll(const SceneLoader* game) {
  std::map<std::string, Stamp> now = Look();
  if (looked_ && now == stamps_) return false;
  looked_ = true;
  stamps_ = std::move(now);
  CheckAll(game);
  return true;
}

void SceneFileWatch::CheckAll(const SceneLoader* game) {
  ++checks_;
  World* current = World::HasCurrent() ? &World::Current() : nullptr;
  std::map<std::string, std::vector<std::string>, std::less<>> found;
  std::set<std::string, std::less<>> lastGood;
  {
    // A world of its own: the templates read here, and everything their components touch, go
    // with it, and the game's world never sees the check.
    World check;
    SceneLoader& loader = check.GetSystem<SceneLoader>();
    if (game) loader.WatchWithLastGoodOf(*game);
    for (const auto& file : DataFiles(Assets::Root() / "prefabs")) {
      const std::string name = file.stem().string();
      if (!AssetFiles::IsSafeFileName(name)) {
        const std::string shown = AssetFiles::Display(file);
        found[shown].push_back(shown + ": not a template name (letters, digits, ' ', '_', '-', '.')");
        continue;
      }
      std::string why;
      loader.TemplateObject(name, why);  // problems land in fileProblems()
    }
    for (const auto& file : DataFiles(Assets::Root() / "scenes")) loader.CheckFile(file);
    for (const auto& [file, lines] : loader.fileProblems()) {
      auto& into = found[file];
      into.insert(into.end(), lines.begin(), lines.end());
    }
    lastGood = loader.playingLastGood();
  }
  if (current) current->MakeCurrent();
  problems_.clear();
  for (auto& [file, lines] : found) problems_.push_back({file, std::move(lines), lastGood.count(file) > 0});
}

}  // namespace engine
