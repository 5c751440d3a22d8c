#pragma once
// The build list: which scenes the game has and their build indices, from
// assets/scenes/build.json:
//   {"scenes": [{"name": "Tap_to_play", "index": 0}, {"name": "MainMenu", "index": 1}, ...]}
// Each scene is read from assets/scenes/<name>.json when it loads.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct BuildListEntry {
  std::string name;
  int index = 0;
};

// Reads a build list. Every problem is one error line; entries with problems are left out, the
// others kept. True when there was none.
bool ReadBuildList(const std::filesystem::path& file, std::vector<BuildListEntry>& out);

// Registers every scene of assets/scenes/build.json with the scene manager, each built from its
// file by the current world's SceneLoader. True when the whole list was good.
bool RegisterBuildList();

}  // namespace engine
