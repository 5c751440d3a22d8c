#pragma once
// What a scene or template file says, before anything exists: objects with their names, tags,
// layers, poses, components and children, and every component's field values as written. The
// reader (SceneReader.h) fills it from a file, expanding template instances in place; tests may
// build one in code. PreparedScene.h turns it into objects.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// One field value as written. Reference paths in it start from the root objects of `scope`:
// 0 is the file's own roots, other numbers the root of a template instance (ObjectDesc::scope),
// so that a template's own paths keep pointing into each of its copies.
struct FieldValue {
  std::string name;
  nlohmann::json value;
  int scope = 0;
};

struct ComponentDesc {
  const TypeInfo* type = nullptr;
  std::vector<FieldValue> fields;  // one per field name

  // Sets a field, replacing an earlier value of the same name (template values by overrides).
  void Set(std::string name, nlohmann::json value, int scope);
};

struct ObjectDesc {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vector3 position;                // local, world units
  Quaternion rotation;             // local
  Vector3 scale = Vector3::one();  // local
  std::vector<ComponentDesc> components;
  std::vector<ObjectDesc> children;

  // On the root of a template instance: the template's name and the scopes this object is the
  // root of, each with the name that paths written in it start with (the template's own root
  // name, whatever the instance is called). A template whose root is itself an instance of
  // another template roots two scopes.
  struct ScopeRoot {
    int scope = 0;
    std::string name;
  };
  std::string templateName;
  std::vector<ScopeRoot> scopeRoots;
};

struct SceneDescription {
  std::string file;  // as error lines name it: "assets/scenes/GamePlay.json"
  std::vector<ObjectDesc> roots;
  int scopeCount = 1;
  size_t objectCount = 0;  // after expanding templates
};

}  // namespace engine
