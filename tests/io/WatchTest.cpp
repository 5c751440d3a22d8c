// A designer editing files while the game runs: with watching on, the next load of a scene reads
// the edited scene and templates; an edit with problems names them and the game plays on with the
// file's last good version; the watch that feeds the screen lists the problems until they are fixed.
#include <gtest/gtest.h>

#include <chrono>

#include "IoFixture.h"
#include "IoTestComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/SceneFileWatch.h"

using namespace engine;
using iotest::Hull;

namespace {

constexpr const char* kCrane = R"({"objects": [
  {"name": "Crane", "components": [{"type": "Hull", "fields": {"label": "crane", "maxHealth": 40}}]}
]})";

std::string Harbour(const std::string& pier) {
  return R"({"objects": [{"name": "Harbour", "children": [
    {"name": ")" + pier + R"("},
    {"template": "Crane", "name": "Crane"}
  ]}]})";
}

class Watching : public iotest::AssetsFolder {
 protected:
  void SetUp() override {
    AssetsFolder::SetUp();
    Write("prefabs/Crane.json", kCrane);
    Write("scenes/Harbour.json", Harbour("Pier"));
  }
  // Rewrites a file as an editor saves it, a little later than the last save: file systems that
  // keep coarse times would otherwise see no change within one test.
  void Edit(const std::string& relative, const std::string& text) {
    Write(relative, text);
    saved_ += std::chrono::seconds(2);
    std::filesystem::last_write_time(root / relative, saved_);
  }
  Hull* CraneHull() {
    GameObject* crane = GameObject::Find("Harbour/Crane");
    return crane ? crane->GetComponent<Hull>() : nullptr;
  }

 private:
  std::filesystem::file_time_type saved_ = std::filesystem::file_time_type::clock::now();
};

TEST_F(Watching, TheNextLoadReadsTheEditedSceneAndTemplate) {
  loader().SetWatching(true);
  ASSERT_TRUE(Load("Harbour"));
  ASSERT_NE(GameObject::Find("Harbour/Pier"), nullptr);
  ASSERT_NE(CraneHull(), nullptr);
  EXPECT_FLOAT_EQ(CraneHull()->maxHealth, 40);

  Edit("scenes/Harbour.json", Harbour("Jetty"));
  Edit("prefabs/Crane.json", R"({"objects": [
    {"name": "Crane", "components": [{"type": "Hull", "fields": {"label": "crane", "maxHealth": 75}}]}
  ]})");
  // The running scene is left alone until it loads again.
  EXPECT_NE(GameObject::Find("Harbour/Pier"), nullptr);
  ASSERT_TRUE(Load("Harbour"));
  EXPECT_EQ(GameObject::Find("Harbour/Pier"), nullptr);
  EXPECT_NE(GameObject::Find("Harbour/Jetty"), nullptr);
  ASSERT_NE(CraneHull(), nullptr);
  EXPECT_FLOAT_EQ(CraneHull()->maxHealth, 75);
  EXPECT_FLOAT_EQ(loader().Template("Crane")->GetComponent<Hull>()->maxHealth, 75);

  // Edit after edit, the replaced templates do not pile up: each goes at the next replacement.
  for (int maxHealth : {80, 85, 90}) {
    Edit("prefabs/Crane.json", R"({"objects": [{"name": "Crane", "components": [{"type": "Hull", "fields": {"maxHealth": )" +
                                   std::to_string(maxHealth) + "}}]}]}");
    ASSERT_TRUE(Load("Harbour"));
    world.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(CraneHull()->maxHealth, static_cast<float>(maxHealth));
  }
  EXPECT_EQ(world.templateScene()->rootObjects().size(), 2u);  // the Crane in use and the one before
}

TEST_F(Watching, WithoutWatchingATemplateIsReadOncePerWorld) {
  ASSERT_TRUE(Load("Harbour"));
  Edit("prefabs/Crane.json", R"({"objects": [
    {"name": "Crane", "components": [{"type": "Hull", "fields": {"label": "crane", "maxHealth": 75}}]}
  ]})");
  ASSERT_TRUE(Load("Harbour"));
  EXPECT_FLOAT_EQ(CraneHull()->maxHealth, 40);
}

// Each broken edit, of the scene or of its template: the load still succeeds with the last good
// version, the problem is named, and fixing the file brings the edit in.
struct BrokenEdit {
  std::string name;
  std::string file;
  std::string text;
  std::string problem;  // part of the error line
};
void PrintTo(const BrokenEdit& c, std::ostream* out) { *out << c.name; }

class WatchingBrokenEdits : public Watching, public ::testing::WithParamInterface<BrokenEdit> {};

TEST_P(WatchingBrokenEdits, KeepTheLastGoodVersionUntilFixed) {
  const BrokenEdit& edit = GetParam();
  loader().SetWatching(true);
  ASSERT_TRUE(Load("Harbour"));
  const std::string shown = "assets/" + edit.file;

  Edit(edit.file, edit.text);
  {
    LogCapture log;
    ASSERT_TRUE(Load("Harbour"));
    EXPECT_TRUE(log.HasFragment(edit.problem)) << edit.problem;
    EXPECT_TRUE(log.HasFragment(shown + ": the game plays the file's last good version"));
  }
  EXPECT_NE(GameObject::Find("Harbour/Pier"), nullptr);
  ASSERT_NE(CraneHull(), nullptr);
  EXPECT_FLOAT_EQ(CraneHull()->maxHealth, 40);
  ASSERT_EQ(loader().fileProblems().count(shown), 1u);
  EXPECT_NE(loader().fileProblems().at(shown).front().find(edit.problem), std::string::npos);
  EXPECT_EQ(loader().playingLastGood().count(shown), 1u);

  // The watch lists the same problem for the screen, and only that file's: scenes using a
  // broken template read its last good version, as the game's next load will.
  SceneFileWatch watch;
  EXPECT_TRUE(watch.Poll(&loader()));
  ASSERT_EQ(watch.problems().size(), 1u);
  EXPECT_EQ(watch.problems()[0].file, shown);
  EXPECT_NE(watch.problems()[0].lines.front().find(edit.problem), std::string::npos);
  EXPECT_TRUE(watch.problems()[0].lastGoodInPlay);

  // Fixed: the watch clears it and the next load reads the new version.
  Edit("scenes/Harbour.json", Harbour("Jetty"));
  Edit("prefabs/Crane.json", kCrane);
  EXPECT_TRUE(watch.Poll(&loader()));
  EXPECT_TRUE(watch.problems().empty());
  ASSERT_TRUE(Load("Harbour"));
  EXPECT_NE(GameObject::Find("Harbour/Jetty"), nullptr);
  EXPECT_TRUE(loader().fileProblems().empty());
  EXPECT_TRUE(loader().playingLastGood().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WatchingBrokenEdits,
    ::testing::Values(
        BrokenEdit{"SceneNotJson", "scenes/Harbour.json", R"({"objects": [{"name": "Jetty",)",
                   "not valid JSON: line 1"},
        BrokenEdit{"TemplateNotJson", "prefabs/Crane.json", "{\"objects\": [\n  {\"name\": \"Crane\"]}",
                   "assets/prefabs/Crane.json: not valid JSON: line 2"},
        BrokenEdit{"UnknownComponent", "prefabs/Crane.json",
                   R"({"objects": [{"name": "Crane", "components": [{"type": "Hul"}]}]})",
                   "unknown component type \"Hul\""},
        BrokenEdit{"BadField", "scenes/Harbour.json",
                   R"({"objects": [{"name": "Harbour", "children": [
                     {"name": "Jetty", "components": [{"type": "Hull", "fields": {"maxHealth": "lots"}}]},
                     {"template": "Crane", "name": "Crane"}]}]})",
                   "Harbour/Jetty: Hull.maxHealth: expected a number"}),
    [](const auto& info) { return info.param.name; });

TEST_F(Watching, TheWatchChecksAgainOnlyWhenAFileChanges) {
  SceneFileWatch watch;
  EXPECT_TRUE(watch.Poll());
  EXPECT_TRUE(watch.problems().empty());
  EXPECT_FALSE(watch.Poll());
  EXPECT_EQ(watch.checks(), 1);
  // A new file with a problem, then its removal.
  Edit("prefabs/Buoy.json", R"({"objects": [{"name": "Buoy"}, {"name": "Chain"}]})");
  EXPECT_TRUE(watch.Poll());
  ASSERT_EQ(watch.problems().size(), 1u);
  EXPECT_EQ(watch.problems()[0].lines,
            std::vector<std::string>{"assets/prefabs/Buoy.json: objects: a template holds exactly one root object, found 2"});
  std::filesystem::remove(root / "prefabs/Buoy.json");
  EXPECT_TRUE(watch.Poll());
  EXPECT_TRUE(watch.problems().empty());
  EXPECT_EQ(watch.checks(), 3);
  // The check runs in a world of its own: this one has read nothing.
  EXPECT_EQ(World::Current().templateScene()->rootObjects().size(), 0u);
}

}  // namespace
