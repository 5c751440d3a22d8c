/*
 * Parses the list of installed package identifiers and keeps one query object per world. Query
 * fills an empty slot from the settings file, so a world that gets its own query through Install
 * first does not read that file.
 */
#include "engine/platform/InstalledApps.h"

#include <nlohmann/json.hpp>

#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"

namespace engine {

InstalledAppsList InstalledAppsList::FromJson(const std::string& text, const std::string& source) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  // Text that fails to parse is not an object either, so the single test below covers bad JSON, a
  // missing key and a non-array value.
  auto list = doc.is_object() ? doc.find("installed") : doc.end();
  if (list == doc.end() || !list->is_array()) {
    Log::Error(source + ": expected {\"installed\": [package identifiers]}; no app counts as installed");
    return {};
  }
  std::set<std::string, std::less<>> packages;
  for (const auto& p : *list) {
    if (p.is_string()) packages.insert(p.get<std::string>());
    else Log::Error(source + ": an entry of \"installed\" is not a string; it is skipped");
  }
  return InstalledAppsList(std::move(packages));
}

InstalledAppsList InstalledAppsList::FromAssets() {
  auto path = AssetFiles::PathFor("installed apps", "settings", "installed_apps.json");
  std::optional<std::string> text = path ? AssetFiles::ReadText(*path) : std::nullopt;
  return text ? FromJson(*text, path->string()) : InstalledAppsList();
}

namespace {
const PerWorld<std::unique_ptr<PackageQuery>> installed;
}  // namespace

PackageQuery& InstalledApps::Query() {
  auto& query = installed.get();
  if (!query) query = std::make_unique<InstalledAppsList>(InstalledAppsList::FromAssets());
  return *query;
}

// Destroys the previous query, so references obtained from Query end here. After a null, the next
// Query loads the settings file.
void InstalledApps::Install(std::unique_ptr<PackageQuery> query) { installed.get() = std::move(query); }

}  // namespace engine
