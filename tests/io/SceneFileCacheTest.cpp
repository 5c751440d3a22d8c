// A program playing world after world reads each scene and template file once: the next world
// builds the same objects from the descriptions read before, a file edited in between is read
// again (and so is every file that expanded it), and a file with problems is read and reported in
// every world.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "IoFixture.h"
#include "engine/core/ProgramCaches.h"
#include "engine/core/SceneManager.h"
#include "engine/io/SceneDump.h"
#include "engine/io/SceneFileCache.h"

using namespace engine;

namespace {

class SharedReads : public iotest::AssetsFolder {
 protected:
  // The fleet as a fresh world that shares the program's caches loads it.
  std::string LoadFleetInANewWorld() {
    next_ = std::make_unique<World>();
    caches.ShareWith(*next_);
    if (!Load("Fleet")) return "(did not load)";
    return DumpSceneText(*SceneManager::GetActiveScene());
  }
  size_t FilesKept() { return caches.Get<SceneFileCache>().size(); }

  ProgramCaches caches;

 private:
  std::unique_ptr<World> next_;
};

TEST_F(SharedReads, TheNextWorldBuildsTheSameObjectsFromTheFilesReadBefore) {
  WriteFleet();
  const std::string first = LoadFleetInANewWorld();
  const size_t kept = FilesKept();
  EXPECT_EQ(kept, 5u) << "the scene and its four templates";
  const std::string second = LoadFleetInANewWorld();
  EXPECT_EQ(FilesKept(), kept);
  EXPECT_EQ(second, first);
}

TEST_F(SharedReads, AnEditedTemplateIsReadAgainWithEveryFileThatExpandedIt) {
  WriteFleet();
  const std::string before = LoadFleetInANewWorld();
  // The cannon that every ship carries fires faster.
  Write("prefabs/Cannon.json", R"({"objects": [
    {"name": "Cannon",
     "components": [{"type": "Gun", "fields": {"fireRate": 7, "prefab": {"template": "Shell"}}}],
     "children": [{"name": "Muzzle", "transform": {"position": [0, 0, 1.5]}}]}
  ]})");
  const std::string after = LoadFleetInANewWorld();
  EXPECT_NE(after, before);
  // The same as a world of its own reads the files now.
  World alone;
  ASSERT_TRUE(Load("Fleet"));
  EXPECT_EQ(DumpSceneText(*SceneManager::GetActiveScene()), after);
}

TEST_F(SharedReads, AFileWithProblemsIsReadAndReportedInEveryWorld) {
  WriteFleet();
  Write("scenes/Fleet.json", R"({"objects": [{"name": "Fleet", "components": [{"type": "NoSuchThing"}]}]})");
  EXPECT_EQ(LoadFleetInANewWorld(), "(did not load)");
  EXPECT_EQ(LoadFleetInANewWorld(), "(did not load)");
  EXPECT_EQ(FilesKept(), 0u);
  EXPECT_EQ(loader().fileProblems().size(), 1u) << "the second world reports the file again";
}

}  // namespace
