/*
 * Finds assets by type and name, first in the current world's cache and then through the loader
 * registered for the type. The folder and the loaders are shared by the process, while loaded
 * objects belong to one world. Loaders must be registered before the first request for their type.
 * Failures are not cached, so a later request tries the loader again.
 */
#include "engine/core/Assets.h"

#include <cstdlib>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"

namespace engine {
namespace {
// Where assets live and how each type is read: the same for every game in the process.
struct AssetState {
  // Empty until Root() first has to choose; the choice then stays until SetRoot.
  std::filesystem::path root;
  std::map<std::string, Assets::CheckedLoader, std::less<>> loaders;
};
AssetState& state() {
  // Made on first use, so it is ready even for a call during static initialisation.
  static AssetState s;
  return s;
}
// What a world has loaded (games change their materials; no world sees another's). Key: type + '/' + name.
using AssetCache = std::map<std::string, std::shared_ptr<Asset>, std::less<>>;
const PerWorld<AssetCache> kCache;
// Null without a world; each caller then skips the cache.
AssetCache* Cache() { return World::HasCurrent() ? &kCache.get() : nullptr; }
std::string Key(std::string_view type, std::string_view name) {
  return std::string(type) + "/" + std::string(name);
}
}  // namespace

std::filesystem::path Assets::Root() {
  AssetState& s = state();
  if (s.root.empty()) {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("NAVAL_ASSETS_DIR"); env && *env) s.root = env;
#ifdef NAVAL_DEFAULT_ASSETS_DIR
    else if (std::filesystem::exists(NAVAL_DEFAULT_ASSETS_DIR)) s.root = NAVAL_DEFAULT_ASSETS_DIR;
#endif
    else s.root = "assets";
  }
  return s.root;
}

void Assets::SetRoot(std::filesystem::path root) {
  state().root = std::move(root);
  // Cached assets came from the old folder and would otherwise still be returned under the same
  // names.
  ClearCache();
}

void Assets::RegisterLoader(std::string typeName, Loader loader) {
  // A plain loader has no way to give a reason, so its failures are always reported as "not
  // found".
  state().loaders[typeName] = [loader = std::move(loader)](const std::string& name, std::string&) { return loader(name); };
}

void Assets::RegisterCheckedLoader(std::string typeName, CheckedLoader loader) { state().loaders[typeName] = std::move(loader); }

std::shared_ptr<Asset> Assets::Load(std::string_view typeName, const std::string& name) {
  std::string why;
  std::shared_ptr<Asset> asset = TryLoad(typeName, name, why);
  if (!asset) Log::Error(why);
  return asset;
}

std::shared_ptr<Asset> Assets::TryLoad(std::string_view typeName, const std::string& name, std::string& why) {
  AssetState& s = state();
  AssetCache* cache = Cache();
  std::string key = Key(typeName, name);
  // A hit returns the same object to everyone in this world, so a change made through one pointer
  // is seen through the others.
  if (cache)
    if (auto it = cache->find(key); it != cache->end()) return it->second;
  auto loader = s.loaders.find(typeName);
  if (loader == s.loaders.end()) {
    why = "no loader for assets of type " + std::string(typeName) + " (asking for \"" + name + "\")";
    return nullptr;
  }
  std::string damage;
  std::shared_ptr<Asset> asset = loader->second(name, damage);
  if (!asset) {
    // The reason decides the wording: with none the message ends in "not found in" and the folder,
    // otherwise the reason follows the name.
    why = std::string(typeName) + " \"" + name + (damage.empty() ? "\" not found in " + Root().string() : "\": " + damage);
    return nullptr;
  }
  asset->name = name;
  if (cache) (*cache)[key] = asset;
  return asset;
}

void Assets::Put(std::string_view typeName, std::shared_ptr<Asset> asset) {
  // The asset must not be null and must already carry its name. Reading the name here is fine, as
  // std::move only casts and the pointer moves once the slot is found. An asset already under that
  // key is replaced.
  if (AssetCache* cache = Cache()) (*cache)[Key(typeName, asset->name)] = std::move(asset);
}

void Assets::ClearCache() {
  if (AssetCache* cache = Cache()) cache->clear();
}

}  // namespace engine
