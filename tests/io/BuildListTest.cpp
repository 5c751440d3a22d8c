// The build list and the asset check: which scenes the game has, and one report of every problem
// in the data files.
#include <gtest/gtest.h>

#include "IoFixture.h"
#include "IoTestComponents.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/AssetCheck.h"
#include "engine/io/BuildList.h"

using namespace engine;

namespace {
// An empty subclass, so these tests run under their own suite name while the temporary assets
// folder comes from the base.
class BuildList : public iotest::AssetsFolder {};

// Keeps the order in which the errors were logged. Comparing the whole vector therefore fails on a
// missing, an extra or a reordered line, which a search for single messages would not notice.
std::vector<std::string> ErrorLines(const LogCapture& capture) {
  std::vector<std::string> out;
  for (const LogLine& l : capture.Lines())
    if (l.level == LogLevel::Error) out.push_back(l.text);
  return out;
}
}  // namespace

// A plain TEST without the fixture: it reads the assets root already in force instead of a
// temporary folder.
TEST(GameBuildList, NamesTheFiveScenesByTheirIndices) {
  World world;
  // The registry outlives a single test, so it is emptied here to keep earlier scenes out of the
  // count, and again at the end for the tests that follow.
  SceneManager::ClearRegistry();
  ASSERT_TRUE(RegisterBuildList()) << "in " << Assets::Root();
  const std::vector<std::string> expected = {"Tap_to_play", "MainMenu", "VehicleSelection", "LevelSelect", "GamePlay"};
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(SceneManager::NameOfBuildIndex(i), expected[static_cast<size_t>(i)]);
  SceneManager::ClearRegistry();
}

TEST_F(BuildList, KeepsTheGoodEntriesAndNamesEachBadOne) {
  Write("scenes/Menu.json", R"({"objects": [{"name": "Menu"}]})");
  Write("scenes/Level.json", R"({"objects": [{"name": "Level"}]})");
  // Entries 0 and 1 are good and the other six each give one error line. Entry 3 reuses index 1
  // and also names Level2, which has no file, yet just the index is reported.
  Write("scenes/build.json", R"({"scenes": [
    {"name": "Menu", "index": 0},
    {"name": "Level", "index": 1},
    {"name": "Menu", "index": 2},
    {"name": "Level2", "index": 1},
    {"name": "../Menu", "index": 3},
    {"name": "Missing", "index": 4},
    {"name": "Menu"},
    {"name": "Far", "index": -1}
  ]})");
  LogCapture capture;
  // Quiet spans just the call that is expected to log errors; the capture still receives them, as
  // the comparison below relies on.
  Log::SetQuiet(true);
  bool ok = RegisterBuildList();
  Log::SetQuiet(false);
  EXPECT_FALSE(ok);
  EXPECT_EQ(ErrorLines(capture),
            (std::vector<std::string>{
                R"(assets/scenes/build.json: scenes[2]: name: scene "Menu" is listed twice)",
                "assets/scenes/build.json: scenes[3]: index: build index 1 is used twice",
                R"(assets/scenes/build.json: scenes[4]: name: "../Menu" is not a file name (letters, digits, ' ', '_', '-', '.'))",
                "assets/scenes/build.json: scenes[5]: name: no file assets/scenes/Missing.json",
                R"(assets/scenes/build.json: scenes[6]: expected {"name": "SceneName", "index": 0})",
                "assets/scenes/build.json: scenes[7]: index: build index -1 is out of range (0..1000)",
            }));
  // The result was false, yet the good entries are registered. The second "Menu" with index 2
  // neither moves the first one from index 0 nor adds to the count, which stays at two.
  EXPECT_EQ(SceneManager::NameOfBuildIndex(0), "Menu");
  EXPECT_EQ(SceneManager::NameOfBuildIndex(1), "Level");
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
  // Loading by name must still give the active scene the index from the list, here 1 for "Level".
  ASSERT_TRUE(world.LoadSceneNow("Level"));
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 1);
  EXPECT_NE(GameObject::Find("Level"), nullptr);
}

TEST_F(BuildList, TheAssetCheckListsEveryProblemOfEveryFile) {
  Write("scenes/build.json", R"({"scenes": [{"name": "Menu", "index": 0}, {"name": "Gone", "index": 1}]})");
  Write("scenes/Menu.json", R"({"objects": [{"name": "Menu"}, {"template": "Boat"}]})");
  Write("scenes/Level.json", R"({"objects": [{"name": "Ship", "components": [{"type": "Hull", "fields": {"clip": "Hush"}}]},
                                              {"template": "Wreck"}]})");
  Write("prefabs/Boat.json", R"({"objects": [{"name": "Boat", "components": [{"type": "Hull"}]}]})");
  Write("prefabs/Wreck.json", R"({"objects": [{"name": "Wreck", "layer": "Nowhere"}]})");
  Write("prefabs/bad name!.json", R"({"objects": []})");
  Log::SetQuiet(true);
  AssetCheckReport report = CheckAssets();
  Log::SetQuiet(false);
  // Six files are the build list, two scenes and three templates. The badly named template counts
  // too, although its name is refused.
  EXPECT_EQ(report.files, 6);
  // The order is part of the check: build list, then templates, then scenes. Wreck appears twice,
  // once for its unknown layer in its own file and once in Level.json, which uses it. The missing
  // clip of Ship is still listed after that, so one problem in a scene doesn't hide the next.
  EXPECT_EQ(report.problems,
            (std::vector<std::string>{
                "assets/scenes/build.json: scenes[1]: name: no file assets/scenes/Gone.json",
                "assets/prefabs/Wreck.json: Wreck: layer: unknown layer \"Nowhere\"",
                "assets/prefabs/bad name!.json: not a template name (letters, digits, ' ', '_', '-', '.')",
                // Objects and templates are read before any field is loaded.
                "assets/scenes/Level.json: Wreck: template \"Wreck\" did not load (see the errors above)",
                "assets/scenes/Level.json: Ship: Hull.clip: TestClip \"Hush\" not found in " + root.string(),
            }));
}

TEST_F(BuildList, TheAssetCheckPassesGoodFiles) {
  Write("scenes/build.json", R"({"scenes": [{"name": "Menu", "index": 0}]})");
  Write("scenes/Menu.json", R"({"objects": [{"name": "Menu"}, {"template": "Boat", "name": "B"}]})");
  // "Boom" is the one clip name the fixture's loader knows, so this field resolves where "Hush" in
  // the test above does not.
  Write("prefabs/Boat.json", R"({"objects": [{"name": "Boat", "components": [{"type": "Hull", "fields": {"clip": "Boom"}}]}]})");
  AssetCheckReport report = CheckAssets();
  // One build list, one scene and one template.
  EXPECT_EQ(report.files, 3);
  EXPECT_TRUE(report.problems.empty());
  EXPECT_EQ(SceneManager::GetActiveScene(), nullptr) << "checking creates no scene";
}
