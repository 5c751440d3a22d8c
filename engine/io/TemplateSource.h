#pragma once
// Where the reader gets templates (prefabs) from: their checked descriptions, to expand instances,
// and their objects in the world's template scene, for {"template": "Name"} references.
// SceneLoader is the real one; it reads assets/prefabs/<Name>.json once and keeps the result.
#include <string>

namespace engine {

class GameObject;
struct SceneDescription;

class TemplateSource {
 public:
  virtual ~TemplateSource() = default;
  // The template's description (one root object), or null with the reason in `why`
  // ("unknown template ...", "cyclic template: A -> B -> A", "template ... did not load").
  virtual const SceneDescription* TemplateDescription(const std::string& name, std::string& why) = 0;
  // The template's object (never active), or null with the reason in `why`.
  virtual GameObject* TemplateObject(const std::string& name, std::string& why) = 0;
};

}  // namespace engine
