#pragma once
// Scenes and templates (prefabs) from data files: assets/scenes/<Name>.json and
// assets/prefabs/<Name>.json, in the format described in engine/io/README.md.
//
// A file is read into a description, every field value is loaded and every reference checked,
// and only then are its objects created. A file with any problem creates nothing: each problem
// is one error line naming the file, the object path and the field, and a scene load fails so
// that the game stays on the scene it had. Missing assets are the one exception: reported the
// same way, but the file still loads with the field left empty.
//
// Templates are read once per world and kept as objects of World::templateScene() (never
// active, never searched); Instantiate copies them:
//   GameObject* prefab = World::Current().GetSystem<SceneLoader>().Template("Missile");
//   if (prefab) Instantiate(prefab, muzzle->position(), muzzle->rotation());
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/io/SceneDescription.h"
#include "engine/io/TemplateSource.h"

namespace engine {

class GameObject;
class LoadProblems;
class PreparedScene;
class Scene;

class SceneLoader : public WorldSystem, public TemplateSource {
 public:
  // Fills `scene`, which a scene builder is building, from assets/scenes/<name>.json.
  bool LoadScene(const std::string& name, Scene& scene);
  // The same from any file (tests, tools).
  bool LoadFile(const std::filesystem::path& file, Scene& scene);

  // The template read from assets/prefabs/<name>.json, or null after error lines.
  GameObject* Template(const std::string& name);
  // The name `go` was loaded under when it is a template's root object, else empty.
  std::string TemplateName(const GameObject* go) const;

  // Reads and checks a scene file without creating any object; false when it has a problem
  // (missing assets included). Templates it uses are loaded as usual.
  bool CheckFile(const std::filesystem::path& file);

  // TemplateSource
  const SceneDescription* TemplateDescription(const std::string& name, std::string& why) override;
  GameObject* TemplateObject(const std::string& name, std::string& why) override;

 private:
  bool Prepare(const std::filesystem::path& file, LoadProblems& problems, SceneDescription& desc,
               PreparedScene& prepared);

  struct Loaded {
    std::unique_ptr<SceneDescription> desc;
    Ref<GameObject> object;
  };
  std::map<std::string, Loaded, std::less<>> templates_;
  std::set<std::string, std::less<>> failed_;  // reported once; not read again in this world
  std::vector<std::string> loading_;          // templates being read, outermost first
};

}  // namespace engine
