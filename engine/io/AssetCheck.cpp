/*
 * Loads the project's data files through the game's own loaders and gathers the errors they log
 * into a report. A LogCapture is opened before anything is read, then the build list, templates,
 * models and scenes are checked in turn. The captured lines become the problem list at the end, so
 * a failure counts only if it reaches the log as an error.
 */
#include "engine/io/AssetCheck.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/AssetFiles.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/BuildList.h"
#include "engine/io/SceneLoader.h"

namespace engine {
namespace {
std::vector<std::filesystem::path> FilesEndingIn(const std::filesystem::path& dir, std::initializer_list<const char*> extensions) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  // The error code overload yields no entries for a missing folder instead of throwing. Subfolders
  // are not entered, and extensions must match exactly, including case.
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file() && std::find(extensions.begin(), extensions.end(), e.path().extension()) != extensions.end())
      out.push_back(e.path());
  // Directory order is unspecified; sorting keeps the order of checks and problems steady between
  // runs.
  std::sort(out.begin(), out.end());
  return out;
}
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& dir) { return FilesEndingIn(dir, {".json"}); }
}  // namespace

AssetCheckReport CheckAssets() {
  AssetCheckReport report;
  LogCapture capture;
  SceneLoader& loader = World::Current().GetSystem<SceneLoader>();

  std::vector<BuildListEntry> entries;
  // The entries themselves are not used; reading them is what brings out errors in the list.
  ReadBuildList(AssetFiles::BuildListPath(), entries);
  ++report.files;
  for (const auto& file : JsonFiles(Assets::Root() / "prefabs")) {
    ++report.files;
    const std::string name = file.stem().string();
    if (!AssetFiles::IsSafeFileName(name)) {
      Log::Error(AssetFiles::Display(file) + ": not a template name (letters, digits, ' ', '_', '-', '.')");
      // The file has already been counted, but it is not loaded under an unusable name.
      continue;
    }
    std::string why;
    // Only the reason of templates that were not read yet; the others reported when first read.
    if (!loader.TemplateObject(name, why) && why.find("did not load") == std::string::npos) Log::Error(why);
  }
  // Every model file, through the loader the game uses; scenes naming a missing model are caught
  // below as missing assets.
  for (const auto& file : FilesEndingIn(Assets::Root() / "models", {".glb", ".gltf"})) {
    ++report.files;
    std::string why;
    // The reason comes back in `why`, so it is logged here to reach the capture.
    if (!Assets::TryLoad("Model", file.stem().string(), why)) Log::Error(AssetFiles::Display(file) + ": " + why);
  }
  for (const auto& file : JsonFiles(Assets::Root() / "scenes")) {
    if (file.filename() == "build.json") continue;
    ++report.files;
    loader.CheckFile(file);
  }
  // Only errors are taken; lines of other levels do not make the check report a problem.
  for (const LogLine& line : capture.Lines())
    if (line.level == LogLevel::Error) report.problems.push_back(line.text);
  return report;
}

}  // namespace engine
