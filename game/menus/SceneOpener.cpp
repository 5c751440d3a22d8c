/*
 * Starts scene loads and keeps each operation in a list per World, shared with the caller, until
 * TakeFailure finds it finished. Callers may therefore ignore the returned operation without
 * losing the report of a failure.
 */
#include "game/menus/SceneOpener.h"

#include <vector>

#include "engine/core/PerWorld.h"
#include "engine/core/Scene.h"

namespace SceneOpener {
namespace {

struct Watched {
  std::string name;
  std::shared_ptr<engine::AsyncOperation> op;
};
struct Watch {
  std::vector<Watched> loads;
  std::string failed;  // the last failure not yet shown
};
engine::PerWorld<Watch> watch;

std::shared_ptr<engine::AsyncOperation> Watching(const std::string& name, std::shared_ptr<engine::AsyncOperation> op) {
  // A load that could not begin becomes a finished, failed operation, so callers never get null
  // and the failure is reported like others.
  if (!op) {
    op = std::make_shared<engine::AsyncOperation>();
    op->failed = op->isDone = true;
  }
  watch.get().loads.push_back({name, op});
  return op;
}

}  // namespace

std::shared_ptr<engine::AsyncOperation> Open(const std::string& sceneName) {
  return Watching(sceneName, engine::SceneManager::LoadSceneAsync(sceneName));
}

std::shared_ptr<engine::AsyncOperation> Open(int buildIndex) {
  const std::string name = engine::SceneManager::NameOfBuildIndex(buildIndex);
  return Watching(name.empty() ? "scene " + std::to_string(buildIndex) : name, engine::SceneManager::LoadSceneAsync(buildIndex));
}

int ActiveBuildIndex() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene ? scene->buildIndex : -1;
}

std::string TakeFailure() {
  Watch& w = watch.get();
  for (const Watched& each : w.loads)
    if (each.op->failed) w.failed = each.name;
  // Must come after the loop above, since it drops the failed entries too. If two loads failed
  // since the last call, only the later one's name is returned.
  std::erase_if(w.loads, [](const Watched& each) { return each.op->isDone || each.op->failed; });
  std::string out = std::move(w.failed);
  // A moved-from string has no guaranteed content, so it is emptied explicitly to keep the name
  // from being reported twice.
  w.failed.clear();
  return out;
}

}  // namespace SceneOpener
