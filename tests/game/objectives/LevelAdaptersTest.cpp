// Components that fit the level to the chosen difficulty or level number.
#include <map>

#include "ObjectiveFixture.h"
#include "engine/anim/PathFollower.h"
#include "engine/core/Lifetime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/VehicleFollowCamera.h"
#include "engine/ui/MiniMap.h"
#include "engine/ui/Text.h"
#include "game/naval/Health.h"
#include "game/state/AllRef.h"
#include "game/state/Chase.h"
#include "game/state/GameManager.h"
#include "game/state/ManagePoint.h"
#include "game/state/SetVehical.h"
#include "game/state/TextSettings.h"

using namespace engine;
using objective_test::ObjectiveLevel;

// Checks that components read the launch state in GameManager and adapt the scene to it: which
// point set wakes, how fast the fugitive runs and which vehicle the player gets. A test that
// depends on this state sets it after creating its World and before the frame or scene load in
// which the component reads it. Other tests cover the catch that counts once, the AllRef lookup
// and the font applied to texts.
TEST(DifficultyPoints, EachDifficultyWakesItsOwnSetAndOnlyEasyPlaysTheCutscene) {
  struct Case {
    int difficulty;
    bool cutscene, simple, medium, hard;
  };
  const Case cases[] = {
      {0, true, true, false, false},
      {1, false, false, true, false},
      {2, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("difficulty " + std::to_string(c.difficulty));
    World world;
    GameManager::Instance().DifficultyLevel = c.difficulty;
    auto* points = GameObject::Create("ManagePoint")->AddComponent<ManagePoint>();
    GameObject* sets[4];
    const char* names[4] = {"Cutscene", "PointSimple", "PointMedium", "PointHard"};
    for (int i = 0; i < 4; ++i) {
      sets[i] = GameObject::Create(names[i]);
      // All four start asleep, so an active one has been woken by ManagePoint and an inactive one
      // was left alone.
      sets[i]->SetActive(false);
    }
    points->cutscene = sets[0];
    points->PointSimple = sets[1];
    points->PointMedium = sets[2];
    points->PointHard = sets[3];
    world.Step(1.0f / 60);
    EXPECT_EQ(sets[0]->activeSelf(), c.cutscene);
    EXPECT_EQ(sets[1]->activeSelf(), c.simple);
    EXPECT_EQ(sets[2]->activeSelf(), c.medium);
    EXPECT_EQ(sets[3]->activeSelf(), c.hard);
  }
}

namespace {
using Adapters = ObjectiveLevel;
}

TEST_F(Adapters, ChaseCountsTheCatchOnceWhileThePlayerStaysClose) {
  // With two objectives a single catch leaves 1; a second count would show as 0.
  Begin(2);
  GameObject* target = GameObject::Create("Fugitive");
  target->transform()->SetPosition(Vector3(0, 0, 40));
  auto* chase = target->AddComponent<Chase>();
  GameObject* player = GameObject::Create("Player");
  chase->Player = player;
  Frames(5);
  EXPECT_EQ(level->Objectives, 2);

  player->transform()->SetPosition(Vector3(0, 0, 25.5f));  // 14.5 units away
  Frames(1);
  EXPECT_TRUE(chase->isDone);
  EXPECT_EQ(level->Objectives, 1);
  Frames(30);
  // Even closer, 1 unit away, after 31 frames in range: the catch is already recorded, so nothing
  // more is counted.
  player->transform()->SetPosition(Vector3(0, 0, 39));
  Frames(5);
  EXPECT_EQ(level->Objectives, 1);
}

TEST_F(Adapters, ChaseSpeedFollowsTheDifficulty) {
  struct Case {
    int difficulty;
    float speed;
  };
  // On easy the follower keeps its own speed of 5; medium and hard replace it with the values from
  // Chase.
  for (const Case& c : {Case{0, 5}, Case{1, 8}, Case{2, 12}}) {
    SCOPED_TRACE("difficulty " + std::to_string(c.difficulty));
    GameManager::Instance().DifficultyLevel = c.difficulty;
    GameObject* target = GameObject::Create("Fugitive");
    auto* follower = target->AddComponent<PathFollower>();
    follower->speed = 5;
    auto* chase = target->AddComponent<Chase>();
    chase->speedMedium = 8;
    chase->speedHard = 12;
    // The speeds are filled in before this frame, in which Chase applies them to the follower.
    Frames(1);
    EXPECT_FLOAT_EQ(follower->speed, c.speed);
  }
}

namespace {
// A road level scene: the vehicle setter is the first root, so it wakes before the level manager.
struct RoadScene {
  GameObject* machine = nullptr;
  std::map<std::string, GameObject*> vehicles;
  VehicleFollowCamera* camera = nullptr;
  MiniMap* map = nullptr;
  LevelManager* level = nullptr;

  bool Build() {
    auto* set = GameObject::Create("SetVehical")->AddComponent<SetVehical>();
    for (const char* name : {"Car", "Bus", "Limo"}) {
      vehicles[name] = GameObject::Create(name);
      vehicles[name]->SetActive(false);
    }
    set->Car = vehicles["Car"];
    set->Bus = vehicles["Bus"];
    set->Limo = vehicles["Limo"];
    set->vehicleCamera = camera = GameObject::Create("VehicleCamera")->AddComponent<VehicleFollowCamera>();
    set->miniMap = map = GameObject::Create("MiniMap")->AddComponent<MiniMap>();
    machine = GameObject::Create("PlayerMain");
    level = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    // The manager starts with the plain machine, and the setter replaces it only when the level
    // has a vehicle.
    level->PlayerMain = machine;
    level->StartLevel = 4;
    level->LevelsMode1.resize(10);  // the road levels' records (their content does not matter here)
    return true;
  }
};

// Opens the road scene as the level list does (sessionStatus 1) or directly (0).
void OpenRoadScene(World& world, RoadScene& road, int sessionStatus, int currentLevel) {
  // Set before the load, because the vehicle is chosen while the scene loads: the tests check it
  // without stepping a frame.
  GameManager::Instance().SessionStatus = sessionStatus;
  GameManager::Instance().CurrentLevel = currentLevel;
  // The builder keeps a reference to road, so road must still exist when the scene is loaded.
  // Registering on each call binds the name to the current road.
  SceneManager::Register("RoadLevel", -1, [&road](Scene&) { return road.Build(); });
  // A failed ASSERT leaves only this helper, not the calling test.
  ASSERT_TRUE(world.LoadSceneNow("RoadLevel"));
}
}  // namespace

TEST(RoadLevels, PutThePlayerInTheirVehicle) {
  struct Case {
    int level;
    const char* vehicle;  // null: PlayerMain unchanged
  };
  const Case cases[] = {{2, "Bus"}, {3, nullptr}, {4, "Limo"}, {6, "Car"}, {8, "Bus"}, {1, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    World world;
    RoadScene road;
    OpenRoadScene(world, road, 1, c.level);
    GameObject* expected = c.vehicle ? road.vehicles[c.vehicle] : road.machine;
    EXPECT_EQ(road.level->PlayerMain.get(), expected);
    // When no vehicle is expected, expected is the machine, which matches none of the three, so
    // all of them must be asleep.
    for (auto& [name, go] : road.vehicles) EXPECT_EQ(go->activeSelf(), go == expected) << name;
    if (c.vehicle) {
      EXPECT_EQ(road.camera->target.get(), expected->transform());
      EXPECT_EQ(road.map->target.get(), expected->transform());
    } else {
      EXPECT_FALSE(road.camera->target);
      EXPECT_FALSE(road.map->target);
    }
  }
}

TEST(RoadLevels, SceneOpenedDirectlyPicksTheVehicleOfItsStartLevel) {
  World world;
  RoadScene road;
  OpenRoadScene(world, road, 0, 1);  // level 1 left in the launch state; the scene starts at 4
  // Level 4 gives the Limo and level 1 gives no vehicle, so an awake Limo proves that StartLevel
  // was used.
  EXPECT_TRUE(road.vehicles["Limo"]->activeSelf());
  EXPECT_EQ(road.level->PlayerMain.get(), road.vehicles["Limo"]);
}

TEST_F(Adapters, ReferenceDirectoryIsFoundOnceAndForgottenWithItsScene) {
  EXPECT_EQ(AllRef::instance(), nullptr);
  GameObject* holder = GameObject::Create("AllRef");
  auto* refs = holder->AddComponent<AllRef>();
  GameObject* player = GameObject::Create("Player");
  refs->PlayerHealth = player->AddComponent<Health>();
  EXPECT_EQ(AllRef::instance(), refs);
  EXPECT_EQ(AllRef::instance()->PlayerHealth.get(), player->GetComponent<Health>());
  Destroy(holder);
  // Destroy is carried out during the frame; until then the object still exists.
  Frames(1);
  EXPECT_EQ(AllRef::instance(), nullptr);
}

TEST_F(Adapters, GlobalFontReachesTextsOnHiddenPanels) {
  Text* shown = GameObject::Create("Title")->AddComponent<Text>();
  GameObject* panel = GameObject::Create("PausePanel");
  Text* hidden = GameObject::Create("Label")->AddComponent<Text>();
  // The label keeps its own active flag and is hidden only through its parent, so the search has
  // to go down into inactive objects.
  hidden->transform()->SetParent(panel->transform(), false);
  panel->SetActive(false);
  auto* settings = GameObject::Create("TextSettings")->AddComponent<TextSettings>();
  settings->globalFontStyle = "DejaVuSans-Bold";
  settings->ApplyGlobalFont();
  EXPECT_EQ(shown->font, "DejaVuSans-Bold");
  EXPECT_EQ(hidden->font, "DejaVuSans-Bold");
  EXPECT_EQ(settings->textsInTHeScene.size(), 2u);
}
