/*
 * Keeps an object's own state (tag, layer, active flag) and hands creation, activation and the
 * adding of components to the current World. Messages run through an object's components and then
 * down its children. The searches walk the loaded scenes root by root, parent before child,
 * through two depth-first helpers that take the test as a function and pass over an inactive
 * object with everything below it.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Tags.h"
#include "engine/core/World.h"

namespace engine {

GameObject* GameObject::Create(std::string name) { return World::Current().CreateObject(std::move(name)); }

// Popping from the back destroys the newest component first and the transform, at index 0, last.
GameObject::~GameObject() {
  // Components go before the object they point back to.
  while (!components_.empty()) components_.pop_back();
}

// The null check keeps an object without a scene from counting as a template when there is no
// template scene either.
bool GameObject::isTemplate() const { return scene_ && scene_ == World::Current().templateScene(); }

void GameObject::SetTag(std::string_view tag) {
  if (!Tags::IsDefined(tag)) {
    Log::Error("Tag: " + std::string(tag) + " is not defined.");
    return;
  }
  tag_ = tag;
}

void GameObject::SetLayer(int layer) {
  // Setting the same layer again must not report a move to the transform's followers.
  if (layer == layer_) return;
  layer_ = layer;
  transform_->Touched();  // the physics follows moved transforms, and re-reads their colliders
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Only the object's own flag changes here; activeInHierarchy_ is left to the world.
  activeSelf_ = active;
  World::Current().SetActive(this, active);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.create) {
    Log::Error("cannot add component " + type.name + " (abstract or not creatable)");
    return nullptr;
  }
  return AddComponent(type.create());
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  return World::Current().AddComponent(this, std::move(component));
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (!c->destroyQueued_ && c->type().IsA(type)) return c.get();
  return nullptr;
}

bool GameObject::SendMessage(std::string_view method, const MethodArg& arg) {
  bool any = false;
  // Indexed, with the size read again each round, because a called method may add a component and
  // reallocate the vector.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    // The call stands left of ||, so an earlier success never short-circuits it away.
    if (c->type().FindMethod(method)) any = c->CallMethod(method, arg) || any;
  }
  return any;
}

bool GameObject::BroadcastMessage(std::string_view method, const MethodArg& arg) {
  bool any = SendMessage(method, arg);
  // The children are taken into a local first, so a handler that reparents one does not disturb
  // the loop.
  auto children = transform_->children();
  for (Transform* child : children)
    if (child->gameObject()->activeInHierarchy()) any = child->gameObject()->BroadcastMessage(method, arg) || any;
  return any;
}

namespace {
GameObject* FindDepthFirst(GameObject* go, const std::function<bool(GameObject*)>& match) {
  if (!go->activeInHierarchy()) return nullptr;
  if (match(go)) return go;
  for (Transform* c : go->transform()->children())
    if (GameObject* f = FindDepthFirst(c->gameObject(), match)) return f;
  return nullptr;
}
void CollectDepthFirst(GameObject* go, const std::function<bool(GameObject*)>& match,
                       std::vector<GameObject*>& out) {
  if (!go->activeInHierarchy()) return;
  // Unlike FindDepthFirst, a match does not end the walk, so matches nested under it are collected
  // too.
  if (match(go)) out.push_back(go);
  for (Transform* c : go->transform()->children()) CollectDepthFirst(c->gameObject(), match, out);
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
  size_t slash = nameOrPath.find('/');
  for (Scene* s : World::Current().LoadedScenes()) {
    for (GameObject* root : s->rootObjects()) {
      if (slash != std::string_view::npos) {
        // A path starts at a root object.
        if (!root->activeInHierarchy() || root->name != nameOrPath.substr(0, slash)) continue;
        // For "Ship/Gun/Muzzle" the root must be named "Ship" and its transform looks up
        // "Gun/Muzzle"; a failed lookup moves on to the next root, which may share the name.
        Transform* t = root->transform()->Find(nameOrPath.substr(slash + 1));
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        continue;
      }
      if (GameObject* f = FindDepthFirst(root, [&](GameObject* g) { return g->name == nameOrPath; })) return f;
    }
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (Scene* s : World::Current().LoadedScenes())
    for (GameObject* root : s->rootObjects())
      if (GameObject* f = FindDepthFirst(root, [&](GameObject* g) { return g->CompareTag(tag); })) return f;
  return nullptr;
}

// The tag is compared first, so `accept` runs only for active objects that carry it.
GameObject* GameObject::FindWithTag(std::string_view tag, const std::function<bool(GameObject*)>& accept) {
  for (Scene* s : World::Current().LoadedScenes())
    for (GameObject* root : s->rootObjects())
      if (GameObject* f = FindDepthFirst(root, [&](GameObject* g) { return g->CompareTag(tag) && accept(g); })) return f;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (Scene* s : World::Current().LoadedScenes())
    for (GameObject* root : s->rootObjects())
      CollectDepthFirst(root, [&](GameObject* g) { return g->CompareTag(tag); }, out);
  return out;
}

}  // namespace engine
