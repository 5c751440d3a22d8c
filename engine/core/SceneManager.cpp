/*
 * Maps scene names to their builders and passes load requests to the current World as names; a
 * build index is turned into its name first. The registry is shared by the whole process, while
 * listeners belong to one World. The detail functions are the other direction: looking up a
 * builder and announcing a loaded scene.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/PerWorld.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"

namespace engine {
namespace {
struct Entry {
  int buildIndex;
  SceneBuilder builder;
};
std::map<std::string, Entry, std::less<>>& registry() {
  // Built on first use, so registering from another file's static initialiser works in whatever
  // order those run.
  static std::map<std::string, Entry, std::less<>> r;
  return r;
}
// Who hears of the current World's scene loads.
const PerWorld<std::vector<std::function<void(Scene&)>>> kListeners;
std::vector<std::function<void(Scene&)>>& listeners() { return kListeners.get(); }
}  // namespace

void SceneManager::Register(std::string name, int buildIndex, SceneBuilder builder) {
  registry()[std::move(name)] = {buildIndex, std::move(builder)};
}

void SceneManager::ClearRegistry() { registry().clear(); }

bool SceneManager::IsRegistered(std::string_view name) { return registry().count(name) > 0; }

std::string SceneManager::NameOfBuildIndex(int buildIndex) {
  // The map is sorted by name, so when "A" and "B" both hold index 3, the answer is "A".
  for (auto& [name, e] : registry())
    if (e.buildIndex == buildIndex) return name;
  return {};
}

// Scenes with a negative index can be loaded by name but are not counted: indices -1, 0 and 1 give
// 2.
int SceneManager::sceneCountInBuildSettings() {
  int n = 0;
  for (auto& [name, e] : registry())
    if (e.buildIndex >= 0) ++n;
  return n;
}

void SceneManager::LoadScene(std::string_view name) { World::Current().RequestLoad(std::string(name), nullptr); }

void SceneManager::LoadScene(int buildIndex) {
  std::string name = NameOfBuildIndex(buildIndex);
  if (name.empty()) {
    Log::Error("Scene with build index: " + std::to_string(buildIndex) +
               " couldn't be loaded because it has not been added to the build settings.");
    return;
  }
  LoadScene(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  World::Current().RequestLoad(std::string(name), op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  std::string name = NameOfBuildIndex(buildIndex);
  if (name.empty()) {
    Log::Error("Scene with build index: " + std::to_string(buildIndex) +
               " couldn't be loaded because it has not been added to the build settings.");
    auto op = std::make_shared<AsyncOperation>();
    op->failed = true;
    return op;
  }
  return LoadSceneAsync(name);
}

Scene* SceneManager::GetActiveScene() { return World::Current().activeScene(); }

void SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
  listeners().push_back(std::move(listener));
}

const SceneBuilder* detail::FindSceneBuilder(std::string_view name, int* buildIndex) {
  auto it = registry().find(name);
  if (it == registry().end()) return nullptr;
  if (buildIndex) *buildIndex = it->second.buildIndex;
  // Points into the map's own node: registering other scenes leaves it valid, ClearRegistry does
  // not.
  return &it->second.builder;
}

void detail::NotifySceneLoaded(Scene& scene) {
  // A listener may add another while it runs, which could reallocate the vector under the loop.
  // The newcomer is first called at the next notification.
  auto copy = listeners();
  for (auto& l : copy) l(scene);
}

}  // namespace engine
