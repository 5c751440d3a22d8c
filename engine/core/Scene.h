#pragma once
#include <cstddef>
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

  const std::vector<GameObject*>& rootObjects() const {
    if (gaps_) CloseGaps();
    return roots_;
  }
  bool isLoaded() const { return loaded_; }

 private:
  friend class World;
  friend class Transform;
  // A root that leaves leaves a null gap, closed in order at the next read: destroying many roots
  // in a frame costs no search through the list for each.
  void Add(GameObject* go);
  void Remove(GameObject* go);
  void CloseGaps() const;
  void Clear();
  mutable std::vector<GameObject*> roots_;
  mutable size_t gaps_ = 0;
  bool loaded_ = false;
  bool isTemplates_ = false;  // holds templates loaded from files; never active
};

}  // namespace engine
