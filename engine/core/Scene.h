#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its registered name and build index, and its root objects in order.
class Scene {
 public:
  std::string name;
  int buildIndex = -1;
  int handle = 0;

  const std::vector<GameObject*>& rootObjects() const { return roots_; }
  bool isLoaded() const { return loaded_; }

 private:
  friend class World;
  friend class Transform;
  std::vector<GameObject*> roots_;
  bool loaded_ = false;
  bool isTemplates_ = false;  // holds templates loaded from files; never active
};

}  // namespace engine
