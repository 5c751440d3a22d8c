#pragma once
// Creating, copying and destroying objects, for game code.
#include "engine/core/World.h"

namespace engine {

// A deep copy of `original` and its children with their components. References inside the copy
// that pointed into the original now point into the copy; others are kept. The copy is placed
// at the given pose (world), under `parent` when given, in the active scene.
inline GameObject* Instantiate(const GameObject* original) {
  return World::Current().Instantiate(original, nullptr, nullptr, nullptr);
}
inline GameObject* Instantiate(const GameObject* original, Transform* parent) {
  return World::Current().Instantiate(original, parent, nullptr, nullptr);
}
inline GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                               Transform* parent = nullptr) {
  return World::Current().Instantiate(original, parent, &position, &rotation);
}
// Copies the component's object and returns the copy's matching component.
template <class T>
T* Instantiate(const T* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
  const GameObject* go = original->gameObject();
  GameObject* copy = World::Current().Instantiate(go, parent, &position, &rotation);
  // The component at the same position in the copy's list is the copy of `original`.
  const auto& src = go->components();
  for (size_t i = 0; i < src.size(); ++i)
    if (src[i].get() == original) return static_cast<T*>(copy->components()[i].get());
  return nullptr;
}

// Destroys an object (with its children) or a single component at the end of this frame, or
// after `delaySeconds` of game time.
inline void Destroy(Object* object, float delaySeconds = 0) {
  if (object) World::Current().Destroy(object, delaySeconds);
}
inline void DontDestroyOnLoad(GameObject* go) { World::Current().DontDestroyOnLoad(go); }

// First / all components of type T in the loaded scenes, in hierarchy order. Inactive objects are
// skipped unless asked.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  World::Current().VisitLoadedScenes([&](Scene* s) {
    for (GameObject* root : s->rootObjects())
      if ((found = root->GetComponentInChildren<T>(includeInactive))) return true;
    return false;
  });
  return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  World::Current().VisitLoadedScenes([&](Scene* s) {
    for (GameObject* root : s->rootObjects()) root->AppendComponentsInChildren(out, includeInactive);
    return false;
  });
  return out;
}

}  // namespace engine
