#pragma once
// Writes live objects back in the file format (engine/io/README.md), from the same reflection
// lists that load them, for debugging and for saving an edited scene: every reflected field,
// references as paths among the written objects (or {"object", "component"} for a component),
// template objects as {"template": "Name"}, assets by name. Reading the result gives the same
// objects, fields and references. A reference to anything else (an object of another scene) is
// written as null with a warning line.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Scene;

nlohmann::json DumpObjects(const std::vector<GameObject*>& roots);
nlohmann::json DumpScene(const Scene& scene);
// DumpScene as readable text (JsonText.h).
std::string DumpSceneText(const Scene& scene);

}  // namespace engine
