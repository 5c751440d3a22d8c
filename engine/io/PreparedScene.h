#pragma once
// A description made real but not yet placed: every component created (unattached) and its
// fields loaded through its type's reflection list, every reference resolved and checked. A file
// with any problem stops here, before a single game object exists. Place() then creates the game
// objects, hands them their components and sets the references.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/LoadProblems.h"
#include "engine/io/SceneDescription.h"
#include "engine/io/TemplateSource.h"

namespace engine {

class Component;
class GameObject;
class Object;
class Scene;

class PreparedScene {
 public:
  PreparedScene();
  ~PreparedScene();
  PreparedScene(const PreparedScene&) = delete;
  PreparedScene& operator=(const PreparedScene&) = delete;

  // Loads and checks every field of `desc`, which must outlive this (values are read in place).
  // True when no error was found (missing assets are reported but do not stop the file).
  bool Prepare(const SceneDescription& desc, TemplateSource& templates, LoadProblems& problems);

  // Creates the objects in `scene`: a scene being built, or the world's template scene, where
  // nothing wakes until the whole file is in place. Only after a successful Prepare, and once.
  // Returns the root objects in file order.
  std::vector<GameObject*> Place(Scene& scene);

 private:
  struct Node;
  struct PendingRef;
  struct Scope;
  class Context;

  void BuildNodes(const std::vector<ObjectDesc>& descs, const Node* parent, std::vector<Node>& out);
  void LoadComponents(Node& node, Context& ctx);
  bool CheckReference(PendingRef& ref, TemplateSource& templates, LoadProblems& problems);
  GameObject* PlaceNode(Node& node, GameObject* parent, Scene& scene);

  std::vector<Node> roots_;
  std::vector<Scope> scopes_;
  std::vector<PendingRef> refs_;
  bool placed_ = false;
};

}  // namespace engine
