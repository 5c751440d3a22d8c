// The transformer in the real level scene (assets/scenes/GamePlay.json): Harbour Sweep's vessel
// turns into the robot, which storms the east beach and knocks out a gun post for an objective.
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/SceneLoader.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/naval/Health.h"
#include "game/state/AllRef.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"
#include "game/state/Preferences.h"
#include "game/transformer/CameraManager.h"
#include "game/transformer/Character.h"
#include "game/transformer/LandTarget.h"
#include "game/transformer/mtp/InputHadler.h"
#include "game/transformer/mtp/StatesManager.h"
#include "tests/support/TempDir.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Each test loads the whole level scene into a World of its own, with mode, level and ship written
// into GameManager first, and presses the instruction panel's button so that play begins. The
// tests then step the world by hand at this frame length, ask Character to change form, and wait
// for transforming() to end before they look at either form. A derived fixture picks another
// vessel by changing the ship and level fields before the base SetUp runs.
constexpr float kFrame = 1.0f / 30;

class LevelTransformer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store is pointed at the test's own directory before Preferences is touched, so that
    // Reset and all later progress work on that store.
    engine::PlayerPrefs::SetLocation(dir.File("progress.db"));
    Preferences::Instance().Reset();
    engine::Log::SetQuiet(true);
    engine::SceneManager::ClearRegistry();
    engine::Assets::SetRoot(NAVAL_ASSETS_DIR);
    engine::SceneManager::Register("GamePlay", 4, [](engine::Scene& scene) {
      return engine::World::Current().GetSystem<engine::SceneLoader>().LoadScene("GamePlay", scene);
    });
    // These choices have to be in place before LoadSceneNow, so that scripts reading them as the
    // scene wakes find this ship and level.
    GameManager& game = GameManager::Instance();
    game.SessionStatus = 1;
    game.CurrentMode = 1;
    game.DifficultyLevel = 0;
    game.CurrentLevel = level;
    game.ShipSelected = ship;
    game.GameStatus.clear();
    ASSERT_TRUE(world.LoadSceneNow("GamePlay"));
    Frames(1);
    GameObject::Find("Canvas/InstructionPanel/PlayButton")->GetComponent<engine::Button>()->Press();
  }
  void TearDown() override {
    engine::SceneManager::ClearRegistry();
    engine::PlayerPrefs::Close();
    engine::Log::SetQuiet(false);
  }
  void Frames(int n) { world.Run(n, kFrame); }
  // Adding a half rounds to the nearest frame: 3.1 s is 93 frames, and a quotient a hair under 93
  // would otherwise be cut to 92.
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
  float Alpha(const char* path) { return GameObject::Find(path)->GetComponent<engine::CanvasGroup>()->alpha; }

  int ship = 1;
  int level = 5;  // Harbour Sweep
  // Members are destroyed in reverse order, so the world goes before the log capture and the
  // directory that holds its store.
  test_support::TempDir dir;
  engine::LogCapture log;
  engine::World world;
};

}  // namespace

TEST_F(LevelTransformer, TheVesselBecomesTheRobotWhoTakesAGunPostAshore) {
  Character* machine = Character::Instance();
  ASSERT_NE(machine, nullptr);
  ASSERT_EQ(machine->controllers.size(), 2u);
  GameObject* ship = machine->controllers[0].get();
  GameObject* robot = machine->controllers[1].get();
  ASSERT_TRUE(ship && robot);
  EXPECT_EQ(ship->name, "Ship1");
  EXPECT_EQ(machine->currentController.get(), ship) << "the chosen vessel is the sea form";
  EXPECT_FLOAT_EQ(Alpha("Canvas/HUD/TransformerHUD/SeaControls"), 1);

  Seconds(3.1f);
  machine->ChangeToTransfomer();
  // The wait is capped at 120 frames, 4 s, so a change that never ends fails the checks below
  // instead of hanging the run.
  for (int i = 0; i < 120 && machine->transforming(); ++i) Frames(1);
  Frames(2);  // the robot sets itself up as it wakes
  ASSERT_TRUE(robot->activeSelf());
  EXPECT_FALSE(ship->activeSelf());
  EXPECT_EQ(machine->currentController.get(), robot);
  EXPECT_EQ(machine->currenctControllerType, "Humanoid");
  EXPECT_FLOAT_EQ(Alpha("Canvas/HUD/TransformerHUD/RobotControls"), 1);
  EXPECT_FLOAT_EQ(Alpha("Canvas/HUD/TransformerHUD/SeaControls"), 0);
  EXPECT_EQ(AllRef::instance()->PlayerMain.get(), robot);
  EXPECT_EQ(GameObject::Find("Canvas/HUD/TransformerHUD/RobotControls/WeaponReadout")->GetComponent<engine::Text>()->text,
            "Laser Rifle  40");

  // Up on the east beach's plateau, facing its northern gun post.
  auto* post = GameObject::Find("Levels/Mode1/Level5/EastShore/GunPostNorth");
  ASSERT_NE(post, nullptr);
  const Vector3 at = post->transform()->position();
  // Twenty units back along x with a yaw of 90 degrees, the robot's forward is +x, straight at the
  // post.
  robot->transform()->SetPositionAndRotation(at + Vector3(-20, 0.05f, 0), engine::Quaternion::Euler(0, 90, 0));
  CameraManager* camera = CameraManager::singelton();
  // The view is given the robot's own heading before it snaps to it, so that both face the post
  // when aiming starts.
  camera->lookAngle = 90;
  camera->tiltAngle = 5;
  camera->SnapTo(robot->transform());
  Frames(10);
  auto* states = robot->GetComponent<MTP::StatesManager>();
  EXPECT_TRUE(states->states.onGround);
  EXPECT_EQ(states->curState, MTP::CharStates::normal);

  // Read before the shooting, so the check below asks for a drop of exactly one, whatever count
  // the level starts with.
  const int objectives = LevelManager::Instance()->Objectives;
  auto* input = robot->GetComponent<MTP::InputHadler>();
  input->MyInputAim();
  input->ChangeCameraState();
  // The trigger stays held: nothing calls this with false during the 4 s, 120 frames, in which the
  // post must fall.
  input->InputFIRE1(true);
  Seconds(4);
  EXPECT_TRUE(post->GetComponent<LandTarget>()->destroyed());
  EXPECT_EQ(LevelManager::Instance()->Objectives, objectives - 1);
}

class SubmarineTransformer : public LevelTransformer {
 protected:
  void SetUp() override {
    // Both fields must be set before the base SetUp, which copies them into GameManager and loads
    // the scene; set afterwards, they would leave ship 1 in level 5.
    ship = 2;  // the first submarine of the ship list
    level = 3;  // Reef Passage: Harbour Sweep hands a submarine's player the battleship for its landing
    LevelTransformer::SetUp();
  }
};

TEST_F(SubmarineTransformer, TheSubmarineTurnsIntoTheRobotAndBack) {
  Character* machine = Character::Instance();
  ASSERT_NE(machine, nullptr);
  GameObject* sub = machine->controllers[0].get();
  GameObject* robot = machine->controllers[1].get();
  EXPECT_EQ(sub->name, "Ship2");
  EXPECT_TRUE(sub->activeSelf());
  Seconds(3.1f);
  machine->ChangeToTransfomer();
  for (int i = 0; i < 120 && machine->transforming(); ++i) Frames(1);
  EXPECT_TRUE(robot->activeSelf());
  EXPECT_FALSE(sub->activeSelf());

  Seconds(3.1f);
  // Taken before the request, because the submarine is placed relative to where the robot stands.
  // The height is checked with no frame in between, before physics can move the vessel.
  const Vector3 robotAt = robot->transform()->position();
  machine->ChangeToTransfomer();
  EXPECT_NEAR(sub->transform()->position().y, robotAt.y + Character::kSeaLift, 1e-3f);
  for (int i = 0; i < 120 && machine->transforming(); ++i) Frames(1);
  EXPECT_TRUE(sub->activeSelf());
  EXPECT_FALSE(robot->activeSelf());
  EXPECT_EQ(machine->currentController.get(), sub);
  // Switching each form off in turn must not count as the loss of the player's ship.
  EXPECT_FALSE(GameManager::Instance().IsLost());
}
