// Scene registry and loading: the old scene dies, kept objects survive, bad names load nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestBehaviours.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/World.h"

using namespace engine;
using test::Journal;
using test::Recorder;

namespace {
// The scene registry and the journal are shared by the whole process, so SetUp empties both and
// TearDown empties the registry again. Without that, scenes and journal lines of one test would
// show up in the next.
class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    SceneManager::ClearRegistry();
    for (auto [name, index] : {std::pair{"Menu", 1}, std::pair{"Level", 4}}) {
      std::string n = name;
      // The loader runs long after this loop, so it captures its own copy of the name.
      SceneManager::Register(n, index, [n](Scene&) {
        auto* r = GameObject::Create(n + "Root")->AddComponent<Recorder>();
        r->label = n;
        return true;
      });
    }
    // Creates an object before it reports failure, which lets a test check that a half-built scene
    // is thrown away.
    SceneManager::Register("Broken", 9, [](Scene&) {
      GameObject::Create("half")->AddComponent<Recorder>()->label = "half";
      return false;
    });
  }
  void TearDown() override { SceneManager::ClearRegistry(); }
  World world;
};
}  // namespace

// The load is only requested by LoadScene and carried out at the end of the next step. Until then
// the old scene lives through a normal frame, which is why Menu.Start comes before its teardown in
// the journal. Level.Start is absent because the new scene has not had a frame yet.
TEST_F(Scenes, LoadAtEndOfFrameReplacesTheSceneAndKeepsKeptObjects) {
  ASSERT_TRUE(world.LoadSceneNow("Menu"));
  GameObject* keeper = GameObject::Create("Keeper");
  DontDestroyOnLoad(keeper);
  // A Ref turns false when its object is destroyed, so it can be tested after the load, when a
  // plain pointer would dangle.
  Ref<GameObject> menuRoot = GameObject::Find("MenuRoot");
  ASSERT_TRUE(menuRoot);
  // Drops the Awake and OnEnable lines of loading the menu, so the journal starts with the frame
  // under test.
  Journal().clear();

  SceneManager::LoadScene("Level");
  EXPECT_TRUE(menuRoot) << "nothing happens before the end of the frame";
  world.Step(1.0f / 60);
  EXPECT_FALSE(menuRoot);
  EXPECT_TRUE(GameObject::Find("Keeper"));
  EXPECT_TRUE(GameObject::Find("LevelRoot"));
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "Level");
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, 4);
  // A scene wakes only once it is fully built, so its components already carry their labels.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Menu.Start", "Menu.OnDisable", "Menu.OnDestroy", "Level.Awake",
                                                 "Level.OnEnable"}));
}

// An unknown name and an unregistered index each log one error. The broken scene fails later,
// inside its loader, and even then the menu stays active, the half-built object is gone and it was
// never woken.
TEST_F(Scenes, UnknownOrBrokenScenesLeaveTheCurrentOne) {
  ASSERT_TRUE(world.LoadSceneNow("Menu"));
  LogCapture capture;
  Log::SetQuiet(true);
  SceneManager::LoadScene("Nowhere");
  SceneManager::LoadScene(42);
  world.Step(1.0f / 60);
  // Counted before the broken scene is requested, so only the two bad lookups are in it.
  EXPECT_EQ(capture.ErrorCount(), 2);
  SceneManager::LoadScene("Broken");
  world.Step(1.0f / 60);
  Log::SetQuiet(false);
  EXPECT_TRUE(capture.HasFragment("Scene 'Broken' failed to load"));
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "Menu");
  EXPECT_TRUE(GameObject::Find("MenuRoot"));
  EXPECT_EQ(GameObject::Find("half"), nullptr);
  for (const std::string& line : Journal()) EXPECT_NE(line, "half.Awake");
}

// With activation held back, progress may only rise and stops at 0.9, however many frames pass,
// while the old scene stays active. Once activation is allowed, a single step swaps the scenes and
// takes progress to 1.
TEST_F(Scenes, AsyncLoadReportsProgressAndWaitsForActivation) {
  ASSERT_TRUE(world.LoadSceneNow("Menu"));
  auto op = SceneManager::LoadSceneAsync(4);
  op->allowSceneActivation = false;
  // Starts below any progress value, so the first comparison passes even at zero.
  float last = -1;
  for (int i = 0; i < 10; ++i) {
    world.Step(1.0f / 60);
    EXPECT_GE(op->progress, last);
    last = op->progress;
  }
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "Menu");
  op->allowSceneActivation = true;
  world.Step(1.0f / 60);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "Level");
}

namespace {
// Looks for the other root of its scene while waking up.
class Seeker : public engine::Behaviour {
  NAVAL_COMPONENT(Seeker, engine::Behaviour)

 public:
  bool sawOther = false;
  // The result is kept because the lookup has to happen during Awake; asking after the load would
  // succeed in any case.
  void Awake() override { sawOther = GameObject::Find("SecondRoot") != nullptr; }
};
}  // namespace
NAVAL_REFLECT(Seeker) {}

// The seeker is added before SecondRoot exists, so it can only see it if Awake waits until the
// loader has returned. Waking components as they are added would leave sawOther false.
TEST_F(Scenes, EveryObjectOfAWakingSceneIsFoundFromTheFirstAwake) {
  SceneManager::Register("Pair", 7, [](Scene&) {
    GameObject::Create("FirstRoot")->AddComponent<Seeker>();
    GameObject::Create("SecondRoot");
    return true;
  });
  ASSERT_TRUE(world.LoadSceneNow("Pair"));
  EXPECT_TRUE(FindObjectOfType<Seeker>()->sawOther);
}

namespace {

// Lists the names in the scene's own root order, so a comparison checks order as well as
// membership.
std::vector<std::string> RootNames(const Scene& scene) {
  std::vector<std::string> names;
  for (const GameObject* go : scene.rootObjects()) names.push_back(go->name);
  return names;
}

// Roots leave and join in bulk (a salvo's missiles) and the others keep their order, which is the
// order they update in.
TEST(SceneRoots, RootsThatLeaveKeepTheOthersInOrder) {
  World world;
  Scene* scene = world.CreateScene("Harbour");
  std::vector<GameObject*> boats;
  for (const char* name : {"a", "b", "c", "d", "e"}) boats.push_back(GameObject::Create(name));
  // Destroying b leaves a, c, d, e. Moving d under a then leaves a, c, e, so the sibling index of
  // e drops from 4 to 2.
  world.DestroyImmediate(boats[1]);
  boats[3]->transform()->SetParent(boats[0]->transform());
  EXPECT_EQ(RootNames(*scene), (std::vector<std::string>{"a", "c", "e"}));
  EXPECT_EQ(boats[4]->transform()->GetSiblingIndex(), 2);

  boats[3]->transform()->SetParent(nullptr);  // back as the last root
  world.DestroyImmediate(boats[0]);          // with the child it no longer has
  // The roots go from a, c, e, d to c, e, d when a dies, then f joins at the end and c leaves,
  // giving e, d, f.
  GameObject* f = GameObject::Create("f");
  world.DestroyImmediate(boats[2]);
  EXPECT_EQ(RootNames(*scene), (std::vector<std::string>{"e", "d", "f"}));
  EXPECT_EQ(f->transform()->GetSiblingIndex(), 2);
}

}  // namespace
