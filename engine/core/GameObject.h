#pragma once
// An object in a scene: a name, a tag, a layer, an active flag, a transform and components.
// Game objects are owned by the world; create them with GameObject::Create or Instantiate and
// remove them with Destroy.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  // A new active object at the origin of the scene being built, or of the active scene.
  static GameObject* Create(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;
  // 0..31. A change is reported like a move, so followers of the transform notice it.
  int layer() const { return layer_; }
  void SetLayer(int layer);

  const std::string& tag() const { return tag_; }
  // Unknown tags are refused with an error line (tags are declared in Tags.h).
  void SetTag(std::string_view tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  // True for templates loaded from files: never active, never found by searches.
  bool isTemplate() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T> T* AddComponent() { return static_cast<T*>(AddComponent(T::StaticType())); }
  Component* AddComponent(const TypeInfo& type);
  // Takes ownership of an already-built component (used by loaders and copies).
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  // Depth-first, own object first; inactive objects skipped unless asked.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // As GetComponentsInChildren, added to the end of `out` (searches that gather from many roots).
  template <class T> void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  // Every live component of this object and its children, in the same order: one walk for a search
  // after several types at once. `fn(Component*)` returns true to stop; says whether it did.
  template <class Fn> bool VisitComponentsInChildren(bool includeInactive, Fn&& fn) const {
    return VisitDepthFirst<Component>(includeInactive, fn);
  }
  // Own object, then the parents up to the root.
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  Component* GetComponent(const TypeInfo& type) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The per-frame and contact callbacks (TypeInfo::callbacks bits) that some component here
  // overrides: contacts nobody on the object hears are passed over without a look at each component.
  uint32_t componentCallbacks() const { return componentCallbacks_; }

  // Calls the named operation on every component that has it. Returns whether any did.
  bool SendMessage(std::string_view method, const MethodArg& arg = {});
  bool BroadcastMessage(std::string_view method, const MethodArg& arg = {});

  // Search of the loaded scenes (active objects only). Accepts a path "Parent/Child".
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  // The first object with the tag for which `accept` holds, in the same order, without listing them.
  static GameObject* FindWithTag(std::string_view tag, const std::function<bool(GameObject*)>& accept);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class World;
  friend class Transform;
  int layer_ = 0;
  friend class Component;
  friend class Scene;
  GameObject() = default;
  template <class T, class Fn>
  bool VisitDepthFirst(bool includeInactive, Fn&& fn) const;

  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set by the world once the object is live
  bool destroyQueued_ = false;
  Scene* scene_ = nullptr;
  static constexpr size_t kNoRootSlot = static_cast<size_t>(-1);
  size_t rootSlot_ = kNoRootSlot;  // in its scene's roots while it is one
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;  // [0] is always the transform
  uint32_t componentCallbacks_ = 0;
};

// ---- templates ----------------------------------------------------------------------------

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->destroyQueued_) continue;
    if (T* t = ComponentCast<T>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (c->destroyQueued_) continue;
    if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T, class Fn>
bool GameObject::VisitDepthFirst(bool includeInactive, Fn&& fn) const {
  if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return false;
  for (const auto& c : components_) {
    if (c->destroyQueued_) continue;
    if (T* t = ComponentCast<T>(c.get())) {
      if (fn(t)) return true;
    }
  }
  for (Transform* child : transform_->children()) {
    if (child->gameObject()->template VisitDepthFirst<T>(includeInactive, fn)) return true;
  }
  return false;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitDepthFirst<T>(includeInactive, [&](T* t) {
    found = t;
    return true;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  AppendComponentsInChildren(out, includeInactive);
  return out;
}

template <class T>
void GameObject::AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  VisitDepthFirst<T>(includeInactive, [&](T* t) {
    out.push_back(t);
    return false;
  });
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    const GameObject* go = t->gameObject();
    if (!includeInactive && !go->activeInHierarchy_ && !go->isTemplate()) continue;
    if (T* c = go->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return owner_->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent(bool inc) const { return owner_->GetComponentInParent<T>(inc); }
template <class T> std::vector<T*> Component::GetComponents() const { return owner_->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
  return owner_->GetComponentsInChildren<T>(inc);
}

}  // namespace engine
