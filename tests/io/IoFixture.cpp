/*
 * Gives a test its own assets folder in the system's temporary directory and makes it the root
 * that asset lookups use. SetUp has to run first, since Write and Load depend on that folder and
 * root. Load registers a callback that hands the named scene to the SceneLoader, then loads it
 * through the current world. The asset root, the scene registry and the journal are shared by the
 * whole process, so SetUp clears or replaces them and TearDown empties the registry and puts the
 * old root back.
 */
#include "IoFixture.h"

#include <unistd.h>

#include <fstream>

#include "IoTestComponents.h"
#include "engine/core/Assets.h"
#include "engine/core/SceneManager.h"

namespace iotest {

void AssetsFolder::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "naval_io_XXXXXX").string();
  // mkdtemp creates the folder and writes its final name over the X's, so it needs a writable
  // buffer, and the pattern holds the real path afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  root = pattern;
  std::filesystem::create_directories(root / "scenes");
  std::filesystem::create_directories(root / "prefabs");
  // Saved before SetRoot, or TearDown would restore the temporary folder it is about to delete.
  previousRoot_ = engine::Assets::Root();
  engine::Assets::SetRoot(root);
  // Any name but "Boom" yields null, which is how the tests get a missing asset.
  engine::Assets::RegisterLoader("TestClip", [](const std::string& name) -> std::shared_ptr<engine::Asset> {
    return name == "Boom" ? std::make_shared<Clip>() : nullptr;
  });
  engine::SceneManager::ClearRegistry();
  // The journal is one static list, so entries of an earlier test would still be in it.
  Journal().clear();
}

void AssetsFolder::TearDown() {
  engine::SceneManager::ClearRegistry();
  engine::Assets::SetRoot(previousRoot_);
  std::error_code ec;
  // With an error code a failed removal is ignored instead of throwing out of TearDown.
  std::filesystem::remove_all(root, ec);
}

void AssetsFolder::Write(const std::string& relative, const std::string& text) {
  std::filesystem::create_directories((root / relative).parent_path());
  std::ofstream out(root / relative, std::ios::binary);
  out << text;
}

bool AssetsFolder::Load(const std::string& name) {
  // The callback keeps the fixture's pointer in the registry, so the registry must be cleared
  // before the fixture is gone, as TearDown does. The name is captured by value because the
  // caller's string may not last.
  engine::SceneManager::Register(name, -1, [this, name](engine::Scene& scene) { return loader().LoadScene(name, scene); });
  return engine::World::Current().LoadSceneNow(name);
}

// This just writes the files and loads nothing, so a template may be written before or after the
// ones it refers to.
void AssetsFolder::WriteFleet() {
  Write("prefabs/Shell.json", R"({"objects": [
    {"name": "Shell", "components": [{"type": "Hull", "fields": {"label": "shell", "maxHealth": 1}}]}
  ]})");
  Write("prefabs/Cannon.json", R"({"objects": [
    {"name": "Cannon",
     "components": [{"type": "Gun", "fields": {"fireRate": 2, "prefab": {"template": "Shell"}}}],
     "children": [{"name": "Muzzle", "transform": {"position": [0, 0, 1.5]}}]}
  ]})");
  Write("prefabs/Ship.json", R"({"objects": [
    {"name": "Ship", "tag": "Enemy", "layer": "Body",
     "components": [{"type": "Hull", "fields": {
        "label": "ship", "ally": "Ship", "target": "Ship/Bow", "muzzle": "Ship/Turret/Muzzle",
        "waypoints": ["Ship/Bow", "Ship/Turret"]}}],
     "children": [
       {"name": "Bow", "transform": {"position": [0, 0, 4]}},
       {"template": "Cannon", "name": "Turret", "transform": {"position": [0, 2, 0]},
        "overrides": {"": {"Gun": {"owner": "Ship"}}}}
     ]}
  ]})");
  Write("prefabs/Flagship.json", R"({"objects": [
    {"template": "Ship", "name": "Flagship",
     "overrides": {"": {"Hull": {"label": "flagship", "maxHealth": 500}}}}
  ]})");
  // The two objects named Boat are deliberate: "Level/Boat[0]" and "Level/Boat[1]" tell them apart
  // by position, counted from zero. Flagship is given no name here and keeps the one from its
  // template.
  Write("scenes/Fleet.json", R"({"comment": "a bit of everything", "objects": [
    {"name": "Level", "children": [
      {"template": "Ship", "name": "Alpha", "transform": {"position": [10, 0, 0]}},
      {"template": "Ship", "name": "Bravo",
       "overrides": {"Turret": {"Gun": {"fireRate": 5}}, "": {"Hull": {"target": "Level/Alpha"}}}},
      {"template": "Flagship"},
      {"name": "Boat", "components": [{"type": "Hull", "fields": {"label": "boat0"}}]},
      {"name": "Boat", "components": [{"type": "Hull", "fields": {"label": "boat1"}}]},
      {"name": "Crate", "active": false, "components": [{"type": "Crate"}]},
      {"name": "Spawn", "tag": "Respawn", "layer": 9,
       "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
       "components": [
         {"type": "Hull", "enabled": false, "fields": {
            "label": "spawn", "maxHealth": 250.5, "lives": 7, "armoured": true, "kind": 1,
            "offset": [0.5, 0, -1], "aim": [0, 0, 90], "tint": "#ff8000", "hitMask": ["Body", "Water"],
            "speeds": [1, 2.5], "clip": "Boom",
            "rewards": [{"coins": 5, "id": "a", "marker": "Level/Crate"}, {"coins": 7, "id": "b", "marker": null}],
            "ally": {"object": "Level/Bravo", "component": "Hull"}, "target": "Level/Boat[1]",
            "muzzle": "Level/Alpha/Turret/Muzzle", "waypoints": ["Level/Spawn", "Level/Alpha"]}},
         {"type": "Gun", "fields": {"owner": "Level/Alpha", "prefab": {"template": "Shell"}, "victim": "Level/Boat[0]"}}
       ]}
    ]}
  ]})");
}

}  // namespace iotest
