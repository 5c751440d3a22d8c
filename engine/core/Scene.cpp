/*
 * Keeps a scene's roots in a vector whose index each root stores, so leaving needs no search and
 * only opens a null gap.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void Scene::Add(GameObject* go) {
  go->rootSlot_ = roots_.size();
  roots_.push_back(go);
}

void Scene::Remove(GameObject* go) {
  size_t slot = go->rootSlot_;
  if (slot >= roots_.size() || roots_[slot] != go) return;  // not one of this scene's roots
  roots_[slot] = nullptr;
  go->rootSlot_ = GameObject::kNoRootSlot;
  ++gaps_;
}

void Scene::CloseGaps() const {
  std::erase(roots_, nullptr);
  // Erasing the nulls shifted later roots down; with stale slots, Remove would no longer find
  // them.
  for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootSlot_ = i;
  gaps_ = 0;
}

void Scene::Clear() {
  for (GameObject* go : roots_)
    if (go) go->rootSlot_ = GameObject::kNoRootSlot;
  roots_.clear();
  gaps_ = 0;
}

}  // namespace engine
