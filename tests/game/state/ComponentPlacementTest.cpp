// Every component a player should meet is placed by the game's data: found in a scene, or in a
// template that a scene (or a template it places) names. A component that only tests create never
// reaches the player.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct DataFile {
  std::set<std::string> components;  // component types it places
  std::set<std::string> strings;     // every string value: template names are among them
};

void Walk(const json& node, DataFile& out) {
  if (node.is_object()) {
    if (auto components = node.find("components"); components != node.end() && components->is_array())
      for (const json& c : *components)
        if (c.is_object() && c.contains("type") && c["type"].is_string()) out.components.insert(c["type"].get<std::string>());
    for (const auto& [key, value] : node.items()) Walk(value, out);
  } else if (node.is_array()) {
    for (const json& value : node) Walk(value, out);
  } else if (node.is_string()) {
    out.strings.insert(node.get<std::string>());
  }
}

std::map<std::string, DataFile> ReadFolder(const fs::path& folder) {
  std::map<std::string, DataFile> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    DataFile file;
    Walk(json::parse(in), file);
    files[entry.path().stem().string()] = std::move(file);
  }
  return files;
}

// The component types placed by the scenes and by every template they reach.
std::set<std::string> PlacedTypes() {
  const fs::path assets = NAVAL_ASSETS_DIR;
  const std::map<std::string, DataFile> scenes = ReadFolder(assets / "scenes");
  const std::map<std::string, DataFile> templates = ReadFolder(assets / "prefabs");
  std::set<std::string> placed;
  std::set<std::string> reached;
  std::vector<const DataFile*> open;
  for (const auto& [name, file] : scenes) open.push_back(&file);
  while (!open.empty()) {
    const DataFile* file = open.back();
    open.pop_back();
    placed.insert(file->components.begin(), file->components.end());
    for (const std::string& text : file->strings)
      if (auto t = templates.find(text); t != templates.end() && reached.insert(text).second) open.push_back(&t->second);
  }
  return placed;
}

TEST(ComponentPlacement, EveryPlayerFacingComponentIsPlacedByASceneOrAReachedTemplate) {
  const std::set<std::string> placed = PlacedTypes();
  ASSERT_TRUE(placed.count("LevelManager")) << "the level scene was not read";
  for (const char* type : {
           "Weapons", "Weapon",                                                   // the robot's shoulder guns
           "CameraShake", "ObjectDamageControl", "ManageWaterEffect", "HomingMissile",  // combat and the sea
           "CutScene", "camerascript", "cutSceneScript", "CutsceneSkip",          // cutscenes
           "GameTutorial", "tutorial_submarine",                                  // the training
           "ZephyrIconAd", "ZephyrInterstatialAd", "ShowBigBanner", "RewardedOffer", "CoinGift",  // services
           "CharacterManager", "TextSettings"})
    EXPECT_TRUE(placed.count(type)) << type << " is placed by no scene or reached template";
}

}  // namespace
